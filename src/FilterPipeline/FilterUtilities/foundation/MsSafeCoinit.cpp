#include "foundation/MsSafeCoinit.h"

#include "LowLevelFacilities/Throw.h"
#include "com/Activation.h"

MsSafeCoInit::MsSafeCoInit()
{
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    THROW_HR_IF(hr, FAILED(hr) && hr != RPC_E_CHANGED_MODE);
    m_initialized = SUCCEEDED(hr);
}

MsSafeCoInit::~MsSafeCoInit()
{
    if (m_initialized)
    {
        CoUninitialize();
    }
}
