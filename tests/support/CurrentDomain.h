// Tells for whom the calling thread acts.
#pragma once

#include "System/User.h"

inline CXString CurrentDomain()
{
    CXString domain;
    User::GetCurrentUsersDomain(domain);
    return domain;
}
