// Stops the platform's clocks at a given reading. An empty value lets them run again.
#pragma once

#include "kernel/Types.h"

#include <optional>

namespace PlatformHost
{

NV_PLATFORM_API void SetSystemTime(const std::optional<SYSTEMTIME>& utc);
// While it is stopped, a wait that would block times out at once, and moves the count on by its time-out.
NV_PLATFORM_API void SetTickCount(std::optional<DWORD> milliseconds);

} // namespace PlatformHost
