// Who the calling thread acts for, and on which machine. A host makes the tokens (host/Identity.h).
// Only the calling thread is offered: `thread` is null or GetCurrentThread().
#pragma once

#include "kernel/Handles.h"

constexpr DWORD TOKEN_IMPERSONATE = 0x0004;

NV_PLATFORM_API HANDLE GetCurrentThread() noexcept;
// A null token makes the thread the process's user again.
NV_PLATFORM_API BOOL SetThreadToken(HANDLE* thread, HANDLE token) noexcept;
// A new handle to the thread's token; ERROR_NO_TOKEN if it has none.
NV_PLATFORM_API BOOL OpenThreadToken(HANDLE thread, DWORD access, BOOL openAsSelf, HANDLE* token) noexcept;

enum EXTENDED_NAME_FORMAT
{
    NameSamCompatible = 2, // DOMAIN\user
};

enum COMPUTER_NAME_FORMAT
{
    ComputerNameDnsFullyQualified = 3,
};

// `size` comes in as the capacity and goes out as the length, or as the capacity needed with ERROR_MORE_DATA.
NV_PLATFORM_API BOOL GetUserNameExW(EXTENDED_NAME_FORMAT format, LPWSTR name, ULONG* size) noexcept;
NV_PLATFORM_API BOOL GetComputerNameExW(COMPUTER_NAME_FORMAT format, LPWSTR name, DWORD* size) noexcept;
