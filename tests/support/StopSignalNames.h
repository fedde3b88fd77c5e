// The signals that stop a run, with the names that a stopped run reports them by.
#pragma once

#include <algorithm>
#include <csignal>
#include <iterator>
#include <signal.h>
#include <string>
#include <vector>

struct NamedSignal
{
    int number;
    std::string name;
};

#if defined(__SANITIZE_THREAD__)
constexpr bool kIsBuiltWithThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool kIsBuiltWithThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kIsBuiltWithThreadSanitizer = false;
#endif

// ThreadSanitizer takes these for faults of the thread that they come to, whoever sent them, and runs the program's
// handler at once, wherever the thread stands in a call of its own: a program built with it then hangs, or ends in a
// failed check of its own. The programs that the tests start are built alike, and are not sent them.
inline bool IsTakenForAFaultOfTheThread(int signal)
{
    constexpr int kTakenForFaults[] = {SIGSEGV, SIGBUS, SIGILL, SIGTRAP, SIGABRT, SIGFPE, SIGPIPE, SIGSYS};
    return kIsBuiltWithThreadSanitizer && std::ranges::find(kTakenForFaults, signal) != std::end(kTakenForFaults);
}

inline std::vector<NamedSignal> StopSignalsByName()
{
    std::vector<NamedSignal> signals = {
        {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"},     {SIGTERM, "SIGTERM"},
        {SIGALRM, "SIGALRM"}, {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"},     {SIGPIPE, "SIGPIPE"},
        {SIGXCPU, "SIGXCPU"}, {SIGPROF, "SIGPROF"},     {SIGVTALRM, "SIGVTALRM"}, {SIGIO, "SIGIO"},
        {SIGPWR, "SIGPWR"},   {SIGSTKFLT, "SIGSTKFLT"},
    };
    // Those of a fault, but where a handler of the program's own takes them, as a sanitizer's does in this process and
    // in the programs that are built alike.
    const NamedSignal faults[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"},
                                  {SIGABRT, "SIGABRT"}, {SIGTRAP, "SIGTRAP"}, {SIGSYS, "SIGSYS"}};
    for (const NamedSignal& fault : faults)
    {
        struct sigaction action
        {};
        if (sigaction(fault.number, nullptr, &action) == 0 && (action.sa_flags & SA_SIGINFO) == 0 &&
            action.sa_handler == SIG_DFL)
        {
            signals.push_back(fault);
        }
    }
    signals.push_back({SIGRTMIN, "SIGRTMIN"});
    for (int offset = 1; SIGRTMIN + offset <= SIGRTMAX; ++offset)
    {
        signals.push_back({SIGRTMIN + offset, "SIGRTMIN+" + std::to_string(offset)});
    }

    // But for those that this process was started to ignore, as SIGINT and SIGQUIT in a job that a shell runs in the
    // background, which stay ignored here and in the programs that it starts.
    std::erase_if(signals, [](const NamedSignal& signal) {
        struct sigaction action
        {};
        return sigaction(signal.number, nullptr, &action) == 0 && (action.sa_flags & SA_SIGINFO) == 0 &&
               action.sa_handler == SIG_IGN;
    });
    return signals;
}
