// A point in time, to the millisecond. A default-constructed one is now.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "kernel/Types.h"

#include <ctime>

class NV_UTILITIES_API UtcTime
{
public:
    UtcTime() noexcept;
    // A time that does not exist throws CPExceptionInvalidArgument.
    explicit UtcTime(const SYSTEMTIME& utc);

    SYSTEMTIME GetSystemTime() const noexcept;
    std::tm GetTimeInCurrentTimeZone() const;

    // Moves by whole days into the 24 hours that start now.
    void EnsureTimeIsWithinOneDayAfterCurrentTime() noexcept;

    friend bool operator==(const UtcTime&, const UtcTime&) = default;

private:
    LONGLONG m_unixMilliseconds;
};
