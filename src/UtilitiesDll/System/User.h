// The user for whom the calling thread acts.
#pragma once

#include "Strings/CXString.h"

namespace User
{

// False, with empty text, when it cannot be told.
NV_UTILITIES_API bool GetCurrentUsersDomain(CXString& domain);

} // namespace User
