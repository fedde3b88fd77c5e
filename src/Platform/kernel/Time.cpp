#include "kernel/Time.h"

#include "host/Clock.h"
#include "kernel/Guard.h"

#include <chrono>
#include <mutex>

using namespace std::chrono;

namespace
{

constexpr LONGLONG kTicksPerMillisecond = 10'000;
constexpr LONGLONG kMillisecondsFrom1601To1970 = 11'644'473'600'000;
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

std::mutex g_mutex;
std::optional<FILETIME> g_hostTime;
std::optional<DWORD> g_hostTickCount;

template <typename Clock>
LONGLONG MillisecondsNow()
{
    return duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
}

} // namespace

LONGLONG Platform::ToUnixMilliseconds(const FILETIME& time) noexcept
{
    const ULONGLONG ticks = ULONGLONG{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    return LONGLONG(ticks / kTicksPerMillisecond) - kMillisecondsFrom1601To1970;
}

FILETIME Platform::FromUnixMilliseconds(LONGLONG milliseconds) noexcept
{
    const ULONGLONG ticks = (ULONGLONG(milliseconds) + kMillisecondsFrom1601To1970) * kTicksPerMillisecond;
    return {DWORD(ticks), DWORD(ticks >> 32)};
}

bool Platform::AdvanceStoppedTickCount(DWORD milliseconds) noexcept
{
    const std::lock_guard lock(g_mutex);
    if (g_hostTickCount)
    {
        *g_hostTickCount += milliseconds;
    }
    return g_hostTickCount.has_value();
}

void PlatformHost::SetSystemTime(const std::optional<SYSTEMTIME>& utc)
{
    FILETIME time{};
    if (utc && !SystemTimeToFileTime(&*utc, &time))
    {
        Platform::Fail(E_INVALIDARG, "no such time");
    }
    const std::lock_guard lock(g_mutex);
    g_hostTime = utc ? std::optional(time) : std::nullopt;
}

void PlatformHost::SetTickCount(std::optional<DWORD> milliseconds)
{
    const std::lock_guard lock(g_mutex);
    g_hostTickCount = milliseconds;
}

void GetSystemTimeAsFileTime(FILETIME* time) noexcept
{
    const std::lock_guard lock(g_mutex);
    *time = g_hostTime.value_or(Platform::FromUnixMilliseconds(MillisecondsNow<system_clock>()));
}

void GetSystemTime(SYSTEMTIME* time) noexcept
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    FileTimeToSystemTime(&now, time);
}

DWORD GetTickCount() noexcept
{
    const std::lock_guard lock(g_mutex);
    return g_hostTickCount.value_or(DWORD(MillisecondsNow<steady_clock>()));
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime) noexcept
{
    const year_month_day date{year(time->wYear), month(time->wMonth), day(time->wDay)};
    if (time->wYear < kFirstYear || time->wYear > kLastYear || time->wMonth > 12 || time->wDay > 31 || !date.ok() ||
        time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59 || time->wMilliseconds > 999)
    {
        return Platform::FailWith(ERROR_INVALID_PARAMETER, FALSE);
    }
    const auto moment = sys_days(date) + hours(time->wHour) + minutes(time->wMinute) + seconds(time->wSecond) +
                        milliseconds(time->wMilliseconds);
    *fileTime = Platform::FromUnixMilliseconds(moment.time_since_epoch().count());
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time) noexcept
{
    if (LONG(fileTime->dwHighDateTime) < 0)
    {
        return Platform::FailWith(ERROR_INVALID_PARAMETER, FALSE);
    }
    const sys_time<milliseconds> moment{milliseconds(Platform::ToUnixMilliseconds(*fileTime))};
    const sys_days midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const hh_mm_ss clock(moment - midnight);
    *time = {WORD(int(date.year())),        WORD(unsigned(date.month())),    WORD(weekday(midnight).c_encoding()),
             WORD(unsigned(date.day())),    WORD(clock.hours().count()),     WORD(clock.minutes().count()),
             WORD(clock.seconds().count()), WORD(clock.subseconds().count())};
    return TRUE;
}
