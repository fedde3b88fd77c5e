// Asks whether a stop signal has come (host/StopSignals.h), for work that runs long in many short steps, as reads, the
// pages of a job or the parts of a package. Internal to the platform.
//
// The work asks at every step. A stop is kept as it comes, on whichever thread takes it, so an ask costs one load of
// memory and sees it at once.
#pragma once

namespace Platform
{

class StopCheck
{
public:
    bool HasStopped();
};

} // namespace Platform
