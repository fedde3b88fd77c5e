// The calling thread acts as the token's user while this lives, then as whoever it was before.
// A null token changes nothing; one that cannot be set throws CPComException, so no work is done as the wrong user.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "kernel/Types.h"

class NV_UTILITIES_API SetThreadTokenWrapper
{
public:
    explicit SetThreadTokenWrapper(HANDLE token);
    SetThreadTokenWrapper(const SetThreadTokenWrapper&) = delete;
    SetThreadTokenWrapper& operator=(const SetThreadTokenWrapper&) = delete;
    ~SetThreadTokenWrapper();

private:
    void ClosePrevious() noexcept;

    bool m_changed;
    HANDLE m_previous = nullptr;
};
