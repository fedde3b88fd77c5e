// EXPECT_EQ(THROWN_HR(document.DeleteProperty(nullptr)), E_INVALIDARG);
#pragma once

#include "LowLevelFacilities/CPException.h"
#include "kernel/Errors.h"

// The HRESULT of the CPComException that the work throws; S_OK if it throws none.
template <typename Work>
HRESULT ThrownHresult(Work&& work)
{
    try
    {
        work();
        return S_OK;
    }
    catch (const CPComException& caught)
    {
        return caught.GetHresult();
    }
}

#define THROWN_HR(...) ThrownHresult([&] { __VA_ARGS__; })
