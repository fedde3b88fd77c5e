#include "Numbers/UtcTime.h"

#include "LowLevelFacilities/Throw.h"
#include "kernel/Time.h"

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

void UtcTime::EnsureTimeIsWithinOneDayAfterCurrentTime() noexcept
{
    constexpr LONGLONG kDay = 24 * 60 * 60 * 1000;
    // A time taken as "now" a moment ago still means now, not this time tomorrow.
    constexpr LONGLONG kMoment = 1000;

    const LONGLONG start = UtcTime().m_unixMilliseconds - kMoment;
    m_unixMilliseconds = start + ((m_unixMilliseconds - start) % kDay + kDay) % kDay;
}
