// Stops the platform's clocks at a given reading. An empty value lets them run again.
#pragma once

#include "kernel/Types.h"

#include <optional>

namespace PlatformHost
{

NV_PLATFORM_API void SetSystemTime(const std::optional<SYSTEMTIME>& utc);
NV_PLATFORM_API void SetTickCount(std::optional<DWORD> milliseconds);

} // namespace PlatformHost
