// The frame that the examples share: the command line, the exit statuses and the one line that reports a failure.
#pragma once

#include "common/FileError.h"
#include "host/MemoryWatch.h"
#include "host/OpenFilesWatch.h"
#include "host/StopSignals.h"
#include "opc/PackageError.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <optional>
#include <sstream>

enum ExitStatus
{
    kExitSuccess = 0,
    kExitFailure = 1,
    kExitWrongCommandLine = 2,
    kExitStopped = 128, // and the number of the signal
};

// For an option or argument that names a file: an empty name is a wrong command line, not the file left out.
inline const CLI::Validator kFileName(
    [](const std::string& name) { return name.empty() ? std::string("an empty name names no file") : std::string(); },
    "", "FileName");

// What the library may have blamed on a file or a text for want of descriptors: "logo.png: too many open files".
inline std::string OpenFilesShortage(const PlatformHost::OpenFilesWatch& openFiles)
{
    const std::filesystem::path file = openFiles.File();
    return (file.empty() ? "" : file.string() + ": ") + openFiles.Reason();
}

// Parses the command line into the variables that `app` is bound to, then does the work, which writes what it
// reports on success to the stream that it is given. A stop signal, such as SIGINT, SIGTERM or SIGHUP, stops the work
// as a failure would, through the handler that it sets up or as the platform looks for one (host/StopSignals.h), so
// that it leaves what it would leave then; a failure of a stopped run is the stop's, but for one that has left files
// otherwise than they were (FileError.h), which is said whatever else came, as nothing else tells what is left where.
// Once the work is over, its status is the program's: a signal that comes later ends the program at once with that
// status, and a run that a signal could no longer stop reports nothing.
template <typename Work>
int RunExample(CLI::App& app, int argc, char** argv, Work&& work)
{
    const PlatformHost::MemoryWatch memory;
    const PlatformHost::OpenFilesWatch openFiles;
    std::optional<PlatformHost::StopSignals> signals;
    std::ostringstream report;
    std::string failure;
    bool leavesFilesChanged = false;
    int status = kExitSuccess;
    try
    {
        signals.emplace();
        app.parse(argc, argv);
        work(static_cast<std::ostream&>(report));
    }
    catch (const CLI::CallForHelp&)
    {
        report << app.help();
    }
    catch (const CLI::ParseError& error)
    {
        failure = error.what() + std::string(" (see --help)");
        status = kExitWrongCommandLine;
    }
    catch (const std::exception& error)
    {
        // A failure that has left files changed is told as it is; any other of a stopped run is the stop's.
        const auto* fileError = dynamic_cast<const FileError*>(&error);
        leavesFilesChanged = fileError && fileError->LeavesFilesChanged();
        const int received = signals && !leavesFilesChanged ? signals->Received() : 0; // the first, which stays
        failure = received != 0           ? std::string("stopped by ") + signals->ReceivedName()
                  : leavesFilesChanged    ? error.what()
                  : memory.HasRunOut()    ? "out of memory"
                  : openFiles.HasRunOut() ? OpenFilesShortage(openFiles)
                                          : error.what();
        status = received != 0 ? kExitStopped + received : kExitFailure;
    }
    catch (...)
    {
        failure = "out of memory"; // CAtlException is the only other kind
        status = kExitFailure;
    }

    // A signal that came when it could stop nothing any more leaves out the report, which might wait on its stream.
    const bool hasStopped = signals && signals->Finish(status);
    const bool isStoppedLate = hasStopped && status == kExitSuccess;
    if (leavesFilesChanged && hasStopped)
    {
        failure += std::string("; ") + signals->ReceivedName() + " came meanwhile";
    }
    if (!failure.empty())
    {
        std::replace(failure.begin(), failure.end(), '\n', ' ');
        std::cerr << app.get_name() << ": " << failure << std::endl;
    }
    else if (!isStoppedLate)
    {
        // A report that cannot be written is a failure, but for one that nobody reads any more, as after `| head`.
        errno = 0;
        if (!(std::cout << report.view() << std::flush) && errno != EPIPE)
        {
            const int error = errno != 0 ? errno : EIO;
            std::cerr << app.get_name() << ": standard output: "
                      << Platform::PackageError::FromErrno(error, Platform::PackageError::Side::Writing).what()
                      << std::endl;
            return kExitFailure;
        }
    }
    return status;
}
