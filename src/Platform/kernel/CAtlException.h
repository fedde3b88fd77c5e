// What CComBSTR and CComVariant throw when memory runs out. It is not a std::exception.
#pragma once

#include "kernel/Types.h"

namespace ATL
{

struct NV_PLATFORM_API CAtlException
{
    HRESULT m_hr;
};

} // namespace ATL

using ATL::CAtlException;
