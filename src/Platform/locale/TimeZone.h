// The machine's time zone. It comes from the environment (TZ, /etc/localtime) unless the host sets it through
// host/Locale.h.
#pragma once

#include "kernel/Time.h"
#include "kernel/Types.h"

constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0; // the zone keeps no daylight-saving time
constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

// The names are in the user's language, in which many are longer than 31 characters.
struct TIME_ZONE_INFORMATION
{
    LONG Bias; // the minutes by which UTC is ahead of standard time
    WCHAR StandardName[128];
    WCHAR DaylightName[128];
};

// Answers which of the two names is in force now.
NV_PLATFORM_API DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* information) noexcept;

// Converts by the rules that were in force at that time. The zone must be null, which stands for the machine's.
NV_PLATFORM_API BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* universalTime,
                                                     SYSTEMTIME* localTime) noexcept;
