// The frame that the examples share: the command line, the exit statuses and the one line that reports a failure.
#pragma once

#include "host/MemoryWatch.h"
#include "host/StopSignals.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <optional>

enum ExitStatus
{
    kExitSuccess = 0,
    kExitFailure = 1,
    kExitWrongCommandLine = 2,
    kExitStopped = 128, // and the number of the signal
};

inline int ReportFailure(const CLI::App& app, std::string message, int status)
{
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << app.get_name() << ": " << message << '\n';
    return status;
}

// Parses the command line into the variables that `app` is bound to, then does the work. SIGINT, SIGTERM and SIGHUP
// stop the work as a failure would, through the handler that it sets up (host/StopSignals.h), so that it leaves what
// it would leave then.
template <typename Work>
int RunExample(CLI::App& app, int argc, char** argv, Work&& work)
{
    const PlatformHost::MemoryWatch memory;
    std::optional<PlatformHost::StopSignals> signals;
    try
    {
        signals.emplace();
        app.parse(argc, argv);
        work();
        return kExitSuccess;
    }
    catch (const CLI::CallForHelp&)
    {
        std::cout << app.help();
        return kExitSuccess;
    }
    catch (const CLI::ParseError& error)
    {
        return ReportFailure(app, error.what() + std::string(" (see --help)"), kExitWrongCommandLine);
    }
    catch (const std::exception& error)
    {
        if (signals && signals->Received() != 0)
        {
            return ReportFailure(app, std::string("stopped by ") + signals->ReceivedName(),
                                 kExitStopped + signals->Received());
        }
        return ReportFailure(app, memory.HasRunOut() ? "out of memory" : error.what(), kExitFailure);
    }
    catch (...)
    {
        return ReportFailure(app, "out of memory", kExitFailure); // CAtlException is the only other kind
    }
}
