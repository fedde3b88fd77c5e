#include "Numbers/UtcTime.h"

#include "LowLevelFacilities/Throw.h"
#include "kernel/Time.h"
#include "locale/TimeZone.h"

UtcTime::UtcTime() noexcept
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    m_unixMilliseconds = Platform::ToUnixMilliseconds(now);
}

UtcTime::UtcTime(const SYSTEMTIME& utc)
{
    FILETIME time;
    if (!SystemTimeToFileTime(&utc, &time))
    {
        THROW_CP(CPExceptionInvalidArgument, "There is no such time.");
    }
    m_unixMilliseconds = Platform::ToUnixMilliseconds(time);
}

SYSTEMTIME UtcTime::GetSystemTime() const noexcept
{
    const FILETIME time = Platform::FromUnixMilliseconds(m_unixMilliseconds);
    SYSTEMTIME utc{};
    FileTimeToSystemTime(&time, &utc);
    return utc;
}

std::tm UtcTime::GetTimeInCurrentTimeZone() const
{
    const SYSTEMTIME utc = GetSystemTime();
    SYSTEMTIME local;
    THROW_HR_IF(HRESULT_FROM_WIN32(GetLastError()), !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    return {.tm_sec = local.wSecond,
            .tm_min = local.wMinute,
            .tm_hour = local.wHour,
            .tm_mday = local.wDay,
            .tm_mon = local.wMonth - 1,
            .tm_year = local.wYear - 1900,
            .tm_wday = local.wDayOfWeek,
            .tm_isdst = -1};
}

void UtcTime::EnsureTimeIsWithinOneDayAfterCurrentTime() noexcept
{
    constexpr LONGLONG kDay = 24 * 60 * 60 * 1000;
    // A time taken as "now" a moment ago still means now, not this time tomorrow.
    constexpr LONGLONG kMoment = 1000;

    const LONGLONG start = UtcTime().m_unixMilliseconds - kMoment;
    m_unixMilliseconds = start + ((m_unixMilliseconds - start) % kDay + kDay) % kDay;
}
