// Debugger output and module notifications. The output goes to the sink of host/DebugOutput.h, or nowhere.
#pragma once

#include "kernel/Types.h"

NV_PLATFORM_API void OutputDebugStringA(LPCSTR text) noexcept;
NV_PLATFORM_API void OutputDebugStringW(LPCWSTR text) noexcept;
NV_PLATFORM_API BOOL IsDebuggerPresent() noexcept;
NV_PLATFORM_API void DebugBreak() noexcept;

constexpr DWORD DLL_PROCESS_ATTACH = 1;

// No module is told of threads here, so this only checks the handle.
NV_PLATFORM_API BOOL DisableThreadLibraryCalls(HMODULE module) noexcept;
