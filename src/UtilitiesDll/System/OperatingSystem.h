// Facts of the machine and of its user's settings.
#pragma once

#include "Strings/CXString.h"

namespace OperatingSystem
{

// The platform has a print pipeline of Windows 7 or later in every build.
constexpr bool IsOsVersionWin7OrLater()
{
    return true;
}

// Whether the user's locale prints on Letter rather than A4.
NV_UTILITIES_API bool UseEnglishPaperSizes();

// Empty when it cannot be told.
NV_UTILITIES_API CXString GetFullComputerName();

} // namespace OperatingSystem
