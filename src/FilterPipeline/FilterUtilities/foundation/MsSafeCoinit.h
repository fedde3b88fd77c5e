// Keeps the calling thread in the multithreaded apartment. A thread that is already in another one stays there.
// It lives on that thread's stack.
#pragma once

#include "foundation/Export.h"
#include "kernel/Types.h"

class NV_FILTER_UTILITIES_API MsSafeCoInit
{
public:
    MsSafeCoInit();
    MsSafeCoInit(const MsSafeCoInit&) = delete;
    MsSafeCoInit& operator=(const MsSafeCoInit&) = delete;
    ~MsSafeCoInit();

private:
    BOOL m_initialized = FALSE;
};
