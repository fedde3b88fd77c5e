// Between wide text and UTF-8.
#pragma once

#include "LowLevelFacilities/FormatStringBuffer.h"
#include "Strings/CPString.h"

namespace CPStringUtils
{

NV_UTILITIES_API CPString narrow(std::wstring_view text);
NV_UTILITIES_API std::string narrowToStdString(std::wstring_view text);
NV_UTILITIES_API void narrowAndAppend(InternalNoravCP::FormatBuffer& buffer, std::wstring_view text);
NV_UTILITIES_API std::wstring widenTo_wstring(const CPString& text);

} // namespace CPStringUtils
