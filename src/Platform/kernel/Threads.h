// The calling thread's identity, critical sections and interlocked counters.
#pragma once

#include "kernel/Types.h"

NV_PLATFORM_API DWORD GetCurrentThreadId() noexcept;

// A recursive lock, usable between InitializeCriticalSection and DeleteCriticalSection.
struct CRITICAL_SECTION
{
    alignas(std::max_align_t) BYTE opaque[64];
};

NV_PLATFORM_API void InitializeCriticalSection(CRITICAL_SECTION* section) noexcept;
NV_PLATFORM_API void DeleteCriticalSection(CRITICAL_SECTION* section) noexcept;
NV_PLATFORM_API void EnterCriticalSection(CRITICAL_SECTION* section) noexcept;
NV_PLATFORM_API void LeaveCriticalSection(CRITICAL_SECTION* section) noexcept;

inline ULONG InterlockedIncrement(ULONG* value) noexcept
{
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

inline ULONG InterlockedDecrement(ULONG* value) noexcept
{
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
