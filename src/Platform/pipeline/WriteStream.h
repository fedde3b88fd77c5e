// The pipeline's write stream. It hands each write to a sink; a write that fails, fails the job.
#pragma once

#include "pipeline/JobControl.h"

#include <functional>

namespace Platform
{

using ByteSink = std::function<void(std::span<const BYTE>)>;

CComPtr<IPrintWriteStream> MakeWriteStream(JobControl& job, ByteSink sink);

} // namespace Platform
