// Gives the thread its last-error value back when the scope ends, however it ends.
#pragma once

#include "kernel/Errors.h"

class LastErrorPreserver
{
public:
    LastErrorPreserver() noexcept : m_lastError(GetLastError()) {}
    explicit LastErrorPreserver(DWORD lastError) noexcept : m_lastError(lastError) {}
    LastErrorPreserver(const LastErrorPreserver&) = delete;
    LastErrorPreserver& operator=(const LastErrorPreserver&) = delete;
    ~LastErrorPreserver() { SetLastError(m_lastError); }

    DWORD Get() const noexcept { return m_lastError; }

private:
    DWORD m_lastError;
};
