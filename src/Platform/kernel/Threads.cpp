#include "kernel/Threads.h"

#include <mutex>
#include <new>
#include <unistd.h>

namespace
{

static_assert(sizeof(std::recursive_mutex) <= sizeof(CRITICAL_SECTION));

std::recursive_mutex& MutexOf(CRITICAL_SECTION* section)
{
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(section->opaque));
}

} // namespace

DWORD GetCurrentThreadId() noexcept
{
    return DWORD(gettid());
}

void InitializeCriticalSection(CRITICAL_SECTION* section) noexcept
{
    new (section->opaque) std::recursive_mutex;
}

void DeleteCriticalSection(CRITICAL_SECTION* section) noexcept
{
    MutexOf(section).~recursive_mutex();
}

void EnterCriticalSection(CRITICAL_SECTION* section) noexcept
{
    MutexOf(section).lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) noexcept
{
    MutexOf(section).unlock();
}
