#include "Windows/SetThreadTokenWrapper.h"

#include "LowLevelFacilities/Throw.h"
#include "kernel/Tokens.h"

SetThreadTokenWrapper::SetThreadTokenWrapper(HANDLE token) : m_changed(token != nullptr)
{
    if (!token)
    {
        return;
    }
    const LastErrorPreserver lastError;
    const bool canReturn =
        OpenThreadToken(GetCurrentThread(), TOKEN_IMPERSONATE, TRUE, &m_previous) || GetLastError() == ERROR_NO_TOKEN;
    if (!canReturn || !SetThreadToken(nullptr, token))
    {
        ClosePrevious();
        THROW_HR(HRESULT_FROM_WIN32(GetLastError()));
    }
}

SetThreadTokenWrapper::~SetThreadTokenWrapper()
{
    if (m_changed)
    {
        SetThreadToken(nullptr, m_previous);
        ClosePrevious();
    }
}

void SetThreadTokenWrapper::ClosePrevious() noexcept
{
    if (m_previous)
    {
        CloseHandle(m_previous);
    }
}
