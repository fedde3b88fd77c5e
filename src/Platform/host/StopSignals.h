// Lets a program stop its work cleanly on a signal that would end it, such as SIGINT, SIGTERM or SIGHUP, instead of
// dying halfway through.
//
// Make one StopSignals at the start of main, before the process has started a thread. While it lives, every signal
// whose default action ends the process and that comes from outside its work (SIGHUP, SIGINT, SIGQUIT, SIGTERM,
// SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE from another process, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, the
// real-time signals, and the signals of a fault as another process sends them, where a real fault still ends the
// process) ends nothing by itself. A handler takes it on the thread of the work that the kernel hands it to, at once
// where that thread is running, and keeps the first that comes; a thread of its own then calls the stop handler that
// the work has set up. The work then unwinds as from any failure, and the program asks Received. Signals that come so
// close together that both wait before the process can take the first are taken in the order of their numbers, which is
// all that the kernel tells of them then. The handler restarts the calls that it interrupts where the system can; those
// that it cannot, such as a sleep, fail with EINTR, but only where a stop has come. A signal that the program was
// started to ignore, as SIGHUP under nohup, stays ignored. SIGXFSZ is ignored, so that a write beyond the file-size
// limit fails with EFBIG, and a write to a pipe that nobody reads fails with EPIPE. A step that must not be cut in
// half, such as putting files in place, runs through RunUnlessStopped; a wait before it, as for a lock, asks HasStopped
// between its tries. Once the work is over, Finish says how the program ends, so that no signal can change that any
// more. With no StopSignals alive, handlers are never called, HasStopped is false and RunUnlessStopped always runs its
// step.
#pragma once

#include "kernel/Types.h"

#include <functional>

namespace PlatformHost
{

class NV_PLATFORM_API StopSignals
{
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The number of the first signal that came, or 0.
    int Received() const;

    // Its name, such as "SIGINT" or "SIGRTMIN+3"; empty when none came.
    const char* ReceivedName() const;

    // For a program whose work is over and that ends with `status`, before it writes what it reports. From then on
    // a stop signal ends the process at once with `status`, also while the report waits on a stream that nobody
    // reads, and one that nobody reads any more ends nothing. The signals stay held until the process ends, also once
    // this object is gone. Answers whether a stop signal had come before, at the same moment.
    bool Finish(int status);
};

// While it lives, a stop signal calls `stop`, which must not throw; at once when one has come already.
class NV_PLATFORM_API ScopedStopHandler
{
public:
    explicit ScopedStopHandler(std::function<void()> stop);
    ScopedStopHandler(const ScopedStopHandler&) = delete;
    ScopedStopHandler& operator=(const ScopedStopHandler&) = delete;
    ~ScopedStopHandler();

private:
    std::function<void()> m_previous;
};

// Whether a stop signal has come.
NV_PLATFORM_API bool HasStopped();

// Runs `step` unless a stop signal has come; one that comes meanwhile waits until the step is done.
// Answers whether it ran.
NV_PLATFORM_API bool RunUnlessStopped(const std::function<void()>& step);

} // namespace PlatformHost
