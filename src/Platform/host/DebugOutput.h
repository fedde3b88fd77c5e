// Where OutputDebugString goes. Without a sink it goes nowhere.
#pragma once

#include "kernel/Types.h"

#include <functional>
#include <string_view>

namespace PlatformHost
{

// Receives each text in UTF-8, one at a time, on the thread that wrote it.
using DebugSink = std::function<void(std::string_view)>;

// Answers the sink that was set before.
NV_PLATFORM_API DebugSink SetDebugSink(DebugSink sink);

} // namespace PlatformHost
