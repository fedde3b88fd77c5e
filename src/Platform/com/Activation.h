// Apartments, object creation and the memory that COM calls hand to their callers.
#pragma once

#include "com/Unknown.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_ALL = 0x17;

constexpr HRESULT RPC_E_CHANGED_MODE = HRESULT(0x80010106);
constexpr HRESULT CLASS_E_NOAGGREGATION = HRESULT(0x80040110);
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154);
constexpr HRESULT CO_E_NOTINITIALIZED = HRESULT(0x800401F0);

// S_OK the first time on a thread, S_FALSE after that; each success needs its CoUninitialize.
NV_PLATFORM_API HRESULT CoInitializeEx(void* reserved, DWORD model) noexcept;
NV_PLATFORM_API void CoUninitialize() noexcept;

// The calling thread needs an apartment, unless some thread of the process is in the multithreaded one.
NV_PLATFORM_API HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid,
                                         void** object) noexcept;

NV_PLATFORM_API void* CoTaskMemAlloc(SIZE_T size) noexcept;
NV_PLATFORM_API void CoTaskMemFree(void* memory) noexcept;
