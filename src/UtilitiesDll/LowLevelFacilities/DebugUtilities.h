// The error reporter. A report is one line of debug output: it never blocks and never throws.
#pragma once

#include "LowLevelFacilities/Export.h"

#include <string>

namespace DebugUtilities
{

NV_UTILITIES_API void reportErrorForLowLevelUtilities(const std::string& message, const std::string& caption) noexcept;

} // namespace DebugUtilities
