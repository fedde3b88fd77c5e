#include "host/StopSignals.h"

#include "kernel/OpenFilesShortage.h"
#include "kernel/StopCheck.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) are stops too where another process sends them; a real fault, which the kernel
// raises for an instruction, or one that the process raises itself, as abort does, still ends the process as before.
// They are left to a handler that the program has of its own, as a sanitizer's.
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

// Kept in one word: the first signal that came, or 0, and once the work is over, the status that the program ends with.
constexpr std::uint32_t kSignalBits = 0xFF;
constexpr std::uint32_t kWorkIsOver = 0x100;
constexpr int kStatusShift = 9;

// What the signal handler, the watching thread and the work share. The handler may run on any thread between any two
// of its instructions, so all that it touches is atomic, and the one word decides at once whether a signal is kept or
// ends the program.
struct Stop
{
    std::atomic<std::uint32_t> state{0};
    std::atomic<int> wakeUp{-1}; // the watching thread's, which the handler writes to
    std::mutex mutex;            // for the rest, and held while a step that must not be cut in half runs
    std::function<void()> handler;
    bool isPassedOn = false; // the first signal has been passed on to the work
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

Stop& TheStop()
{
    static Stop stop;
    return stop;
}

int FirstSignal(std::uint32_t state)
{
    return static_cast<int>(state & kSignalBits);
}

// Keeps the first stop signal and wakes the watching thread, which passes it on; once the work is over, a signal ends
// the program with its status instead, as what is left then is the report, which may wait for ever. Safe in a signal
// handler.
void Keep(int signal) noexcept
{
    Stop& stop = TheStop();
    std::uint32_t state = stop.state.load();
    do
    {
        if ((state & kWorkIsOver) != 0)
        {
            _exit(static_cast<int>(state >> kStatusShift));
        }
        if (FirstSignal(state) != 0)
        {
            return; // the first stays
        }
    } while (!stop.state.compare_exchange_weak(state, state | static_cast<std::uint32_t>(signal)));
    if (const int wakeUp = stop.wakeUp.load(); wakeUp >= 0)
    {
        const std::uint64_t one = 1;
        static_cast<void>(write(wakeUp, &one, sizeof one));
    }
}

bool IsOfAFault(int signal) noexcept
{
    return std::any_of(std::begin(kNamedStopSignals), std::end(kNamedStopSignals),
                       [signal](const auto& named) { return named.isOfAFault && named.number == signal; });
}

// What a signal is, from what the kernel says of its sender. A fault of the process itself is one that the kernel
// raises for an instruction, or one that the process raises, as abort does; it ends the process as before. A broken
// pipe that the kernel raises for a write names the process itself as its sender, and the write reports it.
void Take(int signal, const siginfo_t& info) noexcept
{
    const bool isFromThisProcess = info.si_code <= 0 && std::cmp_equal(info.si_pid, getpid());
    if (IsOfAFault(signal) && (info.si_code > 0 || isFromThisProcess))
    {
        // Raised again, it comes once the handler has returned, also where a trap's instruction is not run again.
        struct sigaction byDefault
        {};
        byDefault.sa_handler = SIG_DFL;
        sigaction(signal, &byDefault, nullptr);
        raise(signal);
    }
    else if (!(signal == SIGPIPE && isFromThisProcess))
    {
        Keep(signal);
    }
}

// Runs on the thread that the kernel hands the signal to: the work's, at once where it is running, so that the first
// signal is taken before a second that comes right after it, which the kernel would hand out first where its number is
// lower once both wait. Every stop signal waits meanwhile.
void TakeSignal(int signal, siginfo_t* info, void* /*context*/)
{
    const int error = errno;
    Take(signal, *info);
    errno = error;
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

// For the calls that answer the error itself.
void CheckError(int error)
{
    if (error != 0)
    {
        throw std::system_error(error, std::generic_category());
    }
}

// The handler takes the signals on the threads of the work, and this one passes each stop on; another descriptor
// tells it to end.
class Watcher
{
public:
    Watcher()
    {
        // None comes until all is ready. The watching thread then holds off those that the handler takes, and the
        // others are as they were.
        sigset_t all{};
        sigemptyset(&all);
        for (const StopSignal& signal : StopSignalTable())
        {
            sigaddset(&all, signal.number);
        }
        CheckError(pthread_sigmask(SIG_BLOCK, &all, &m_previousMask));
        try
        {
            TakeSignals(all);
            sigset_t holding{};
            sigorset(&holding, &m_previousMask, &m_signals);
            CheckError(pthread_sigmask(SIG_SETMASK, &holding, nullptr));

            // A write beyond the file-size limit then fails with EFBIG, as a full disk fails one.
            struct sigaction ignore
            {};
            ignore.sa_handler = SIG_IGN;
            CheckSystemCall(sigaction(SIGXFSZ, &ignore, &m_previousFileSizeAction));
            m_ignoresFileSize = true;
            m_wakeUp = CheckSystemCall(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
            m_ending = CheckSystemCall(eventfd(0, EFD_CLOEXEC));
            TheStop().wakeUp = m_wakeUp;
            m_thread = std::thread([this] { Watch(); }); // which keeps the mask
        }
        catch (...)
        {
            Release();
            throw;
        }
        pthread_sigmask(SIG_UNBLOCK, &m_signals, nullptr);
    }

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Until the process ends, so that no signal can end it in another way than the program has chosen.
    void HoldSignalsForGood() noexcept { m_holdsForGood = true; }

    ~Watcher()
    {
        const std::uint64_t one = 1;
        static_cast<void>(write(m_ending, &one, sizeof one));
        m_thread.join();
        Release();
    }

private:
    // A signal that the program was started to ignore, as by nohup, stays ignored, and one of a fault that a handler of
    // the program's own takes, as a sanitizer's, stays with it.
    void TakeSignals(const sigset_t& all)
    {
        for (const auto& [number, name, isOfAFault] : StopSignalTable())
        {
            struct sigaction action
            {};
            if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            {
                continue;
            }
            const bool hasHandler = (action.sa_flags & SA_SIGINFO) != 0 || action.sa_handler != SIG_DFL;
            if (isOfAFault && hasHandler)
            {
                continue;
            }
            struct sigaction taking
            {};
            taking.sa_sigaction = TakeSignal;
            taking.sa_flags = SA_SIGINFO | SA_RESTART;
            taking.sa_mask = all;
            CheckSystemCall(sigaction(number, &taking, nullptr));
            m_taken.push_back({number, action});
            sigaddset(&m_signals, number);
        }
    }

    void Watch()
    {
        pollfd descriptors[] = {{m_wakeUp, POLLIN, 0}, {m_ending, POLLIN, 0}};
        while (descriptors[1].revents == 0)
        {
            if (poll(descriptors, std::size(descriptors), -1) > 0 && descriptors[0].revents != 0)
            {
                std::uint64_t count = 0;
                static_cast<void>(read(m_wakeUp, &count, sizeof count));
                PassOn();
            }
        }
    }

    // To the stop handler, once; a step that must not be cut in half runs to its end first.
    static void PassOn()
    {
        Stop& stop = TheStop();
        const std::scoped_lock lock(stop.mutex);
        if (FirstSignal(stop.state.load()) != 0 && !stop.isPassedOn)
        {
            stop.isPassedOn = true;
            if (stop.handler)
            {
                stop.handler();
            }
        }
    }

    void Release() noexcept
    {
        if (!m_holdsForGood)
        {
            // The signals go back to what they did before; those that have come meanwhile are kept, so that they end
            // nothing once they are unblocked.
            pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
            for (const auto& [number, previous] : m_taken)
            {
                sigaction(number, &previous, nullptr);
            }
            siginfo_t info{};
            const timespec none{};
            while (sigtimedwait(&m_signals, &info, &none) > 0)
            {
                Take(info.si_signo, info);
            }
            if (m_ignoresFileSize)
            {
                sigaction(SIGXFSZ, &m_previousFileSizeAction, nullptr);
            }
            pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
        }
        TheStop().wakeUp = -1;
        for (const int descriptor : {m_wakeUp, m_ending})
        {
            if (descriptor >= 0)
            {
                close(descriptor);
            }
        }
    }

    struct Taken
    {
        int number;
        struct sigaction previous;
    };

    std::vector<Taken> m_taken;
    sigset_t m_signals{};
    sigset_t m_previousMask{};
    struct sigaction m_previousFileSizeAction
    {};
    bool m_ignoresFileSize = false;
    int m_wakeUp = -1;
    int m_ending = -1;
    std::thread m_thread;
    bool m_holdsForGood = false;
};

// A signal that came is a stop only while its StopSignals lives, but for one that came once the work was over, which
// still ends the program.
void Forget()
{
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    stop.state = 0;
    stop.isPassedOn = false;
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
    if ((TheStop().state.load() & kWorkIsOver) == 0)
    {
        Forget();
    }
}

int StopSignals::Received() const
{
    return FirstSignal(TheStop().state.load());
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
    Stop& stop = TheStop();
    const std::uint32_t over = kWorkIsOver | (static_cast<std::uint32_t>(status & 0xFF) << kStatusShift);
    std::uint32_t state = stop.state.load();
    while (!stop.state.compare_exchange_weak(state, state | over))
    {}
    return FirstSignal(state) != 0;
}

ScopedStopHandler::ScopedStopHandler(std::function<void()> stop)
{
    Stop& state = TheStop();
    const std::scoped_lock lock(state.mutex);
    m_previous = std::exchange(state.handler, std::move(stop));
    if (FirstSignal(state.state.load()) != 0 && state.handler)
    {
        state.isPassedOn = true;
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
    return FirstSignal(TheStop().state.load()) != 0;
}

bool RunUnlessStopped(const std::function<void()>& step)
{
    Stop& stop = TheStop();
    const std::scoped_lock lock(stop.mutex);
    if (HasStopped())
    {
        return false;
    }
    step();
    return true;
}

} // namespace PlatformHost

namespace Platform
{

bool StopCheck::HasStopped()
{
    return PlatformHost::HasStopped();
}

} // namespace Platform
