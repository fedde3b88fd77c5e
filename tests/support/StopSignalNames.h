// The signals that stop a run, with the names that a stopped run reports them by.
#pragma once

#include <csignal>
#include <string>
#include <vector>

struct NamedSignal
{
    int number;
    std::string name;
};

inline std::vector<NamedSignal> StopSignalsByName()
{
    std::vector<NamedSignal> signals = {
        {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"},     {SIGTERM, "SIGTERM"},
        {SIGALRM, "SIGALRM"}, {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"},     {SIGPIPE, "SIGPIPE"},
        {SIGXCPU, "SIGXCPU"}, {SIGPROF, "SIGPROF"},     {SIGVTALRM, "SIGVTALRM"}, {SIGIO, "SIGIO"},
        {SIGPWR, "SIGPWR"},   {SIGSTKFLT, "SIGSTKFLT"},
    };
    signals.push_back({SIGRTMIN, "SIGRTMIN"});
    for (int offset = 1; SIGRTMIN + offset <= SIGRTMAX; ++offset)
    {
        signals.push_back({SIGRTMIN + offset, "SIGRTMIN+" + std::to_string(offset)});
    }
    return signals;
}
