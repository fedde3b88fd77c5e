// The system's cryptographically secure random source.
#pragma once

#include "kernel/Types.h"

using NTSTATUS = LONG;

constexpr ULONG BCRYPT_USE_SYSTEM_PREFERRED_RNG = 2;

constexpr bool BCRYPT_SUCCESS(NTSTATUS status)
{
    return status >= 0;
}

// Only the system's preferred generator is offered: a null algorithm with BCRYPT_USE_SYSTEM_PREFERRED_RNG.
NV_PLATFORM_API NTSTATUS BCryptGenRandom(HANDLE algorithm, BYTE* buffer, ULONG size, ULONG flags) noexcept;
