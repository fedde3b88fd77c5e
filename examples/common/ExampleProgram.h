// The frame that the examples share: the command line, the exit statuses and the one line that reports a failure.
#pragma once

#include "host/MemoryWatch.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

enum ExitStatus
{
    kExitSuccess = 0,
    kExitFailure = 1,
    kExitWrongCommandLine = 2,
};

inline ExitStatus ReportFailure(const CLI::App& app, std::string message, ExitStatus status)
{
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << app.get_name() << ": " << message << '\n';
    return status;
}

// Parses the command line into the variables that `app` is bound to, then does the work.
template <typename Work>
ExitStatus RunExample(CLI::App& app, int argc, char** argv, Work&& work)
{
    const PlatformHost::MemoryWatch memory;
    try
    {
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
        return ReportFailure(app, memory.HasRunOut() ? "out of memory" : error.what(), kExitFailure);
    }
    catch (...)
    {
        return ReportFailure(app, "out of memory", kExitFailure); // CAtlException is the only other kind
    }
}
