// A filter's cancellation flag. Any thread may cancel; nothing brings the filter back to life.
#pragma once

#include "foundation/Export.h"
#include "kernel/Errors.h"

#include <atomic>

class NV_FILTER_UTILITIES_API FilterLiveness
{
public:
    virtual ~FilterLiveness() = default;

    virtual HRESULT Continue() { return IsAlive() ? S_OK : HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED); }

    BOOL IsAlive() const { return m_isAlive; }
    void Cancel() { m_isAlive = FALSE; }

private:
    std::atomic<BOOL> m_isAlive = TRUE;
};
