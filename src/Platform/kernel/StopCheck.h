// Asks whether a stop signal has come (host/StopSignals.h), for work that runs long in many short steps, as reads, the
// pages of a job or the parts of a package. Internal to the platform.
//
// The work asks at every step. A stop that the watching thread has taken is seen at once; one that waits for this
// thread to read it, as one that the thread raised itself, is read only once in a number of steps or after a while,
// so that the asks cost no time that can be measured. One belongs to one thread.
#pragma once

#include <chrono>
#include <cstdint>

namespace Platform
{

class StopCheck
{
public:
    bool HasStopped();

private:
    std::uint64_t m_steps = 0;
    std::chrono::steady_clock::time_point m_nextRead = std::chrono::steady_clock::time_point::min();
};

} // namespace Platform
