// Lets a host program or a test choose the user's locale and the machine's time zone in place of the environment's.
// A choice holds for the whole process while its object lives; the one before it then holds again.
#pragma once

#include "kernel/Types.h"

#include <string>

namespace PlatformHost
{

class NV_PLATFORM_API ScopedUserLocale
{
public:
    // A language tag such as "de-DE". Throws std::invalid_argument when it is malformed.
    explicit ScopedUserLocale(const std::string& languageTag);
    ~ScopedUserLocale();

    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

private:
    std::string m_previous;
};

class NV_PLATFORM_API ScopedTimeZone
{
public:
    // A name from the time-zone database, such as "Europe/Berlin". Throws std::invalid_argument when it is unknown.
    explicit ScopedTimeZone(const std::string& zoneName);
    ~ScopedTimeZone();

    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_previous;
};

} // namespace PlatformHost
