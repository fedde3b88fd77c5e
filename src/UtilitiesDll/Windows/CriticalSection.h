// The owner of a critical section, and the guard that holds one until its scope ends. A thread may enter it again.
#pragma once

#include "kernel/Threads.h"

class CriticalSection
{
public:
    CriticalSection() noexcept { InitializeCriticalSection(&m_section); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(&m_section); }

private:
    friend class CriticalSectionGuard;

    CRITICAL_SECTION m_section;
};

class CriticalSectionGuard
{
public:
    explicit CriticalSectionGuard(CriticalSection& lock) noexcept : m_section(lock.m_section)
    {
        EnterCriticalSection(&m_section);
    }

    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;
    ~CriticalSectionGuard() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION& m_section;
};
