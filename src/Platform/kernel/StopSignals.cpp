#include "host/StopSignals.h"

#include "kernel/OpenFilesShortage.h"
#include "kernel/StopCheck.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace PlatformHost
{
namespace
{

// Every signal whose default action ends the process, as another process or the kernel's timers send it from outside
// its work: each one stops a run cleanly. SIGPIPE is among them as another process sends it; one that a write to a
// pipe with no reader raises is no stop, and the write fails instead. The signals of a fault (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) are stops too where another process sends them: the kernel raises a fault of the
// process itself with the signal unblocked and its default action restored, and abort unblocks SIGABRT, so a real fault
// still ends the process as before. They are left to a handler that the program has of its own, as a sanitizer's.
// Left out are SIGKILL and SIGSTOP, which nothing catches, and SIGXFSZ, which is ignored so that a write beyond the
// file-size limit fails as any other write does. SIGPOLL is another name of SIGIO.
constexpr struct
{
    int number;
    const char* name;
    bool isOfAFault = false;
} kNamedStopSignals[] = {
    {SIGHUP, "SIGHUP"},         {SIGINT, "SIGINT"},         {SIGQUIT, "SIGQUIT"},     {SIGTERM, "SIGTERM"},
    {SIGALRM, "SIGALRM"},       {SIGUSR1, "SIGUSR1"},       {SIGUSR2, "SIGUSR2"},     {SIGPIPE, "SIGPIPE"},
    {SIGXCPU, "SIGXCPU"},       {SIGVTALRM, "SIGVTALRM"},   {SIGPROF, "SIGPROF"},     {SIGIO, "SIGIO"},
    {SIGPWR, "SIGPWR"},
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT"},
#endif
    {SIGSEGV, "SIGSEGV", true}, {SIGBUS, "SIGBUS", true},   {SIGFPE, "SIGFPE", true}, {SIGILL, "SIGILL", true},
    {SIGABRT, "SIGABRT", true}, {SIGTRAP, "SIGTRAP", true}, {SIGSYS, "SIGSYS", true},
};

struct StopSignal
{
    int number;
    std::string name;
    bool isOfAFault = false;
};

// The named signals, and the real-time ones that the C library leaves to programs, named from SIGRTMIN. The two below
// it are the C library's own, which no program may block or catch: the first ends the process as SIGKILL does, and the
// second, once a thread has been started, is ignored where another process sends it.
const std::vector<StopSignal>& StopSignalTable()
{
    static const std::vector<StopSignal> table = [] {
        std::vector<StopSignal> signals;
        for (const auto& [number, name, isOfAFault] : kNamedStopSignals)
        {
            signals.push_back({number, name, isOfAFault});
        }
        for (int number = SIGRTMIN; number <= SIGRTMAX; ++number)
        {
            signals.push_back(
                {number, number == SIGRTMIN ? "SIGRTMIN" : "SIGRTMIN+" + std::to_string(number - SIGRTMIN)});
        }
        return signals;
    }();
    return table;
}

// What the watching thread and the work share.
struct Stop
{
    std::mutex mutex;
    int received = 0;
    std::function<void()> handler;
    int endStatus = -1; // once the work is over
};

Stop& TheStop()
{
    static Stop stop;
    return stop;
}

void Receive(int signal)
{
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    if (stop.endStatus >= 0)
    {
        _exit(stop.endStatus); // what is left is the report, which may wait for ever
    }
    if (stop.received == 0)
    {
        stop.received = signal;
        if (stop.handler)
        {
            stop.handler();
        }
    }
}

int CheckSystemCall(int result)
{
    if (result < 0)
    {
        const int error = errno;
        Platform::ThrowIfShortageOfOpenFiles(error, {}); // the descriptors of the watch are no file's
        throw std::system_error(error, std::generic_category());
    }
    return result;
}

// The signals wait, blocked, until this thread reads them; another descriptor tells it to end.
class Watcher
{
public:
    Watcher()
    {
        // A signal that the program was started to ignore, as by nohup, stays ignored.
        for (const auto& [number, name, isOfAFault] : StopSignalTable())
        {
            struct sigaction action
            {};
            if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            {
                continue;
            }
            const bool hasHandler = (action.sa_flags & SA_SIGINFO) != 0 || action.sa_handler != SIG_DFL;
            if (!(isOfAFault && hasHandler))
            {
                sigaddset(&m_signals, number);
            }
        }
        if (const int error = pthread_sigmask(SIG_BLOCK, &m_signals, &m_previousMask); error != 0)
        {
            throw std::system_error(error, std::generic_category());
        }
        try
        {
            // A write beyond the file-size limit then fails with EFBIG, as a full disk fails one.
            struct sigaction ignore
            {};
            ignore.sa_handler = SIG_IGN;
            CheckSystemCall(sigaction(SIGXFSZ, &ignore, &m_previousFileSizeAction));
            m_ignoresFileSize = true;
            m_signalReader = CheckSystemCall(signalfd(-1, &m_signals, SFD_CLOEXEC | SFD_NONBLOCK));
            m_ending = CheckSystemCall(eventfd(0, EFD_CLOEXEC));
            m_thread = std::thread([this] { Watch(); });
        }
        catch (...)
        {
            Release();
            throw;
        }
    }

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Until the process ends, so that no signal can end it in another way than the program has chosen.
    void HoldSignalsForGood() noexcept
    {
        m_holdsForGood = true;
        sigset_t brokenPipe{};
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    }

    // Signals that have come, also those that the watching thread has not read yet.
    void ReadSignals() const
    {
        signalfd_siginfo signal{};
        while (read(m_signalReader, &signal, sizeof signal) == sizeof signal)
        {
            // The kernel names the process itself as the sender of a write's broken pipe, which that write reports.
            if (const bool isBrokenPipe = signal.ssi_signo == SIGPIPE && std::cmp_equal(signal.ssi_pid, getpid());
                !isBrokenPipe)
            {
                Receive(static_cast<int>(signal.ssi_signo));
            }
        }
    }

    ~Watcher()
    {
        const std::uint64_t one = 1;
        static_cast<void>(write(m_ending, &one, sizeof one));
        m_thread.join();
        ReadSignals(); // that came since, so that unblocking them ends nothing
        Release();
    }

private:
    void Watch()
    {
        pollfd descriptors[] = {{m_signalReader, POLLIN, 0}, {m_ending, POLLIN, 0}};
        while (descriptors[1].revents == 0)
        {
            if (poll(descriptors, std::size(descriptors), -1) > 0 && descriptors[0].revents != 0)
            {
                ReadSignals();
            }
        }
    }

    void Release() noexcept
    {
        for (const int descriptor : {m_signalReader, m_ending})
        {
            if (descriptor >= 0)
            {
                close(descriptor);
            }
        }
        if (!m_holdsForGood)
        {
            if (m_ignoresFileSize)
            {
                sigaction(SIGXFSZ, &m_previousFileSizeAction, nullptr);
            }
            pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
        }
    }

    sigset_t m_signals{};
    sigset_t m_previousMask{};
    struct sigaction m_previousFileSizeAction
    {};
    bool m_ignoresFileSize = false;
    int m_signalReader = -1;
    int m_ending = -1;
    std::thread m_thread;
    bool m_holdsForGood = false;
};

// A signal that came is a stop only while its StopSignals lives.
void Forget()
{
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    stop.received = 0;
    stop.endStatus = -1;
}

std::unique_ptr<Watcher>& TheWatcher()
{
    static std::unique_ptr<Watcher> watcher;
    return watcher;
}

} // namespace

StopSignals::StopSignals()
{
    if (TheWatcher())
    {
        throw std::logic_error("a process has one StopSignals at a time");
    }
    Forget();
    TheWatcher() = std::make_unique<Watcher>();
}

StopSignals::~StopSignals()
{
    TheWatcher().reset();
    Forget();
}

int StopSignals::Received() const
{
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    return stop.received;
}

const char* StopSignals::ReceivedName() const
{
    const int received = Received();
    for (const StopSignal& signal : StopSignalTable())
    {
        if (signal.number == received)
        {
            return signal.name.c_str();
        }
    }
    return "";
}

bool StopSignals::Finish(int status)
{
    TheWatcher()->HoldSignalsForGood();
    TheWatcher()->ReadSignals(); // that came before, which the watching thread may not have read yet
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    stop.endStatus = status;
    return stop.received != 0;
}

ScopedStopHandler::ScopedStopHandler(std::function<void()> stop)
{
    Stop& state = TheStop();
    const std::scoped_lock lock(state.mutex);
    m_previous = std::exchange(state.handler, std::move(stop));
    if (state.received != 0 && state.handler)
    {
        state.handler();
    }
}

ScopedStopHandler::~ScopedStopHandler()
{
    Stop& state = TheStop();
    const std::scoped_lock lock(state.mutex);
    state.handler = std::move(m_previous);
}

bool HasStopped()
{
    if (const std::unique_ptr<Watcher>& watcher = TheWatcher())
    {
        watcher->ReadSignals();
    }
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    return stop.received != 0;
}

bool RunUnlessStopped(const std::function<void()>& step)
{
    if (const std::unique_ptr<Watcher>& watcher = TheWatcher())
    {
        watcher->ReadSignals(); // a signal that came before the step is always seen
    }
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    if (stop.received != 0)
    {
        return false;
    }
    step();
    return true;
}

} // namespace PlatformHost

namespace Platform
{
namespace
{

constexpr std::uint64_t kStepsBetweenReads = 1024;
constexpr std::chrono::milliseconds kLongestTimeBetweenReads(10);

} // namespace

bool StopCheck::HasStopped()
{
    using namespace PlatformHost;
    if (const auto now = std::chrono::steady_clock::now(); m_steps++ % kStepsBetweenReads == 0 || now >= m_nextRead)
    {
        m_nextRead = now + kLongestTimeBetweenReads;
        return PlatformHost::HasStopped();
    }
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    return stop.received != 0;
}

} // namespace Platform
