#include "Windows/SafeCoInitialize.h"

SafeCoInitialize::~SafeCoInitialize()
{
    if (m_entered)
    {
        CoUninitialize();
    }
}

HRESULT SafeCoInitialize::TryInitializeCom(DWORD model, bool requireModel) noexcept
{
    RETURN_HR_IF(S_FALSE, m_entered);
    const HRESULT hr = CoInitializeEx(nullptr, model);
    m_entered = SUCCEEDED(hr);
    return hr == RPC_E_CHANGED_MODE && !requireModel ? S_FALSE : hr;
}
