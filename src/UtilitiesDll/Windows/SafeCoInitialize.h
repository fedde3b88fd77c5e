// Enters a COM apartment when asked, and leaves it at its end, on the same thread. A refusal is answered, not thrown.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "com/Activation.h"

class NV_UTILITIES_API SafeCoInitialize
{
public:
    SafeCoInitialize() = default;
    SafeCoInitialize(const SafeCoInitialize&) = delete;
    SafeCoInitialize& operator=(const SafeCoInitialize&) = delete;
    ~SafeCoInitialize();

    // A thread that is in the other kind of apartment can use COM all the same: unless `requireModel`, it answers
    // S_FALSE. So does a second call.
    HRESULT TryInitializeCom(DWORD model, bool requireModel) noexcept;

private:
    bool m_entered = false;
};
