// The clock in UTC, the tick count and the calendar. A host can set both clocks (host/Clock.h).
#pragma once

#include "kernel/Types.h"

NV_PLATFORM_API void GetSystemTime(SYSTEMTIME* time) noexcept;
NV_PLATFORM_API void GetSystemTimeAsFileTime(FILETIME* time) noexcept;
// Milliseconds since the system started.
NV_PLATFORM_API DWORD GetTickCount() noexcept;

// Refuses a date or time that does not exist; the day of the week is ignored.
NV_PLATFORM_API BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime) noexcept;
NV_PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time) noexcept;

namespace Platform
{

// Between a FILETIME and milliseconds since 1970-01-01.
NV_PLATFORM_API LONGLONG ToUnixMilliseconds(const FILETIME& time) noexcept;
NV_PLATFORM_API FILETIME FromUnixMilliseconds(LONGLONG milliseconds) noexcept;

// Moves on a tick count that the host has stopped; false, and nothing happens, while it runs.
bool AdvanceStoppedTickCount(DWORD milliseconds) noexcept;

} // namespace Platform
