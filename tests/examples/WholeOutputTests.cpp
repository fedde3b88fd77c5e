// A run that fails or is stopped leaves the output folder and the input byte for byte as they were, with no temporary
// file; a run that says that it wrote its files has left them, also beside other runs into the same folder.
#include "common/ExampleProgram.h"
#include "common/FileError.h"
#include "host/CallHooks.h"
#include "print-job/PrintJob.h"
#include "support/FileSystems.h"
#include "support/Files.h"
#include "support/StopSignalNames.h"
#include "support/XpsJob.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

namespace
{

using FolderContent = std::map<fs::path, std::size_t>; // a folder's files, with their paths in it, and their hashes

// Long enough to be stopped halfway: print-job takes more than a second on it.
constexpr int kLongJobPages = 3000;

FolderContent ContentOf(const fs::path& folder)
{
    FolderContent content;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        content[relative(entry.path(), folder)] =
            entry.is_regular_file() ? std::hash<std::string>()(ReadFile(entry.path())) : 0;
    }
    return content;
}

// When to send the signal, from the program and the folder that it writes to: a state that the test can see, and that
// the program reaches only once it has set up its stop, so that the moment does not depend on how fast it runs.
using Moment = std::function<bool(pid_t program, const fs::path& folder)>;

// Far longer than any run here takes, also under a sanitizer on a machine whose every core is busy: a run that takes
// longer has hung.
constexpr std::chrono::seconds kLongestRun(600);

bool HasTemporaryFile(const fs::path& folder, const std::string& beginning = ".")
{
    return std::any_of(fs::directory_iterator(folder), fs::directory_iterator(), [&](const fs::directory_entry& entry) {
        return entry.path().filename().string().starts_with(beginning);
    });
}

bool WritesATemporaryFile(pid_t /*program*/, const fs::path& folder)
{
    return HasTemporaryFile(folder);
}

// Whether the program's main thread sleeps: the one pause in its work is between two tries of a folder's lock.
bool Sleeps(pid_t program)
{
    std::ifstream state("/proc/" + std::to_string(program) + "/syscall");
    long call = -1;
    if (!(state >> call))
    {
        return false; // "running"
    }
#ifdef SYS_nanosleep
    if (call == SYS_nanosleep)
    {
        return true;
    }
#endif
    return call == SYS_clock_nanosleep;
}

// Which it does with both files written, between its tries of the lock that it cannot have.
bool WaitsForTheLock(pid_t program, const fs::path& folder)
{
    return HasTemporaryFile(folder, ".job.prn.") && Sleeps(program);
}

// A set of signals that the program's status in /proc shows, as "SigCgt", those that it catches; empty once it has
// ended.
unsigned long SignalsOf(pid_t program, const std::string& set)
{
    std::ifstream status("/proc/" + std::to_string(program) + "/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with(set + ":"))
        {
            return std::stoul(line.substr(set.size() + 1), nullptr, 16);
        }
    }
    return 0;
}

unsigned long SetOf(int signal)
{
    return 1UL << (signal - 1);
}

// Which it does from the start of its work.
bool TakesTheStopSignals(pid_t program, const fs::path& /*folder*/)
{
    unsigned long stopSignals = 0;
    for (const auto& [number, name] : StopSignalsByName())
    {
        stopSignals |= SetOf(number);
    }
    return (SignalsOf(program, "SigCgt") & stopSignals) == stopSignals;
}

// Where the program stands in a file, by the position of the descriptor that it has open on it; none while it has none.
std::optional<std::uintmax_t> PositionIn(pid_t program, const fs::path& file)
{
    const std::string process = "/proc/" + std::to_string(program);
    try
    {
        for (const fs::directory_entry& descriptor : fs::directory_iterator(process + "/fd"))
        {
            if (fs::read_symlink(descriptor.path()) != file)
            {
                continue;
            }
            std::ifstream information(process + "/fdinfo/" + descriptor.path().filename().string());
            for (std::string line; std::getline(information, line);)
            {
                if (line.starts_with("pos:"))
                {
                    return std::stoull(line.substr(4));
                }
            }
        }
    }
    catch (const fs::filesystem_error&)
    {
        // It has just closed that descriptor, or ended.
    }
    return std::nullopt;
}

// Where the directory of a ZIP archive without a comment starts, as its end record, in its last 22 bytes, says.
std::uintmax_t DirectoryOffsetOf(const fs::path& archive)
{
    constexpr std::size_t kEndRecordLength = 22;
    constexpr std::size_t kOffsetField = 16;
    const std::string bytes = ReadFile(archive);
    std::uintmax_t offset = 0;
    for (std::size_t byte = 4; byte-- > 0;)
    {
        offset = offset << 8 | static_cast<unsigned char>(bytes[bytes.size() - kEndRecordLength + kOffsetField + byte]);
    }
    return offset;
}

// The names that files take in a folder from now on: as they are made there (IN_CREATE), or renamed to (IN_MOVED_TO).
class FolderWatch
{
public:
    FolderWatch(const fs::path& folder, std::uint32_t changes) : m_watch(inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        EXPECT_GE(inotify_add_watch(m_watch, folder.c_str(), changes), 0);
    }

    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    ~FolderWatch() { close(m_watch); }

    std::vector<std::string> NamesTaken() const
    {
        std::vector<std::string> names;
        alignas(inotify_event) char events[64 * 1024];
        for (ssize_t size; (size = read(m_watch, events, sizeof events)) > 0;)
        {
            for (const char* at = events; at < events + size;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                names.emplace_back(event->len > 0 ? event->name : "");
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_watch;
};

// Holds the lock on a folder, as a run that puts its files in place there would, until it goes or the test ends.
class FolderLockHolder
{
public:
    explicit FolderLockHolder(const fs::path& folder)
    {
        int locked[2];
        EXPECT_EQ(pipe2(locked, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(m_release, O_CLOEXEC), 0);
        m_holder = fork();
        if (m_holder == 0)
        {
            close(m_release[1]); // so that the read below ends as the holder goes, or the test's process ends
            const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const char done = flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
            static_cast<void>(write(locked[1], &done, 1));
            char ignored = 0;
            static_cast<void>(read(m_release[0], &ignored, 1));
            _exit(0);
        }
        close(locked[1]);
        close(m_release[0]);
        char done = 0;
        EXPECT_EQ(read(locked[0], &done, 1), 1);
        EXPECT_EQ(done, 'y');
        close(locked[0]);
    }

    FolderLockHolder(const FolderLockHolder&) = delete;
    FolderLockHolder& operator=(const FolderLockHolder&) = delete;

    ~FolderLockHolder()
    {
        close(m_release[1]);
        waitpid(m_holder, nullptr, 0);
    }

private:
    pid_t m_holder;
    int m_release[2];
};

// A pipe that is full, and that nobody reads: a program that writes to it waits.
class FullPipe
{
public:
    FullPipe()
    {
        EXPECT_EQ(pipe2(m_ends, O_CLOEXEC | O_NONBLOCK), 0);
        const std::string block(4096, 'x');
        while (write(m_ends[1], block.data(), block.size()) > 0)
        {}
        fcntl(m_ends[1], F_SETFL, 0); // so that the program's writes wait
    }

    FullPipe(const FullPipe&) = delete;
    FullPipe& operator=(const FullPipe&) = delete;

    ~FullPipe()
    {
        close(m_ends[0]);
        close(m_ends[1]);
    }

    int WritingEnd() const { return m_ends[1]; }

private:
    int m_ends[2];
};

std::string Entries(const fs::path& package)
{
    std::string content;
    for (const auto& [name, bytes] : ReadZip(package))
    {
        content += bytes;
    }
    return content;
}

class WholeOutput : public testing::Test
{
protected:
    WholeOutput()
    {
        XpsJob::WithPages(2).WriteTo(m_folder / "in.xps");
        XpsJob().Part("/Bad.xml", "<a>").JobTicket("/Bad.xml").Document().Page().WriteTo(m_folder / "bad.xps");
        fs::copy(NV_EXAMPLES "printer", m_folder / "garbled");
        WriteFile(m_folder / "garbled/ProductPdlData.xml", "<a>");
        EXPECT_EQ(Run("print-job --in in.xps --out out --stamp Earlier").status, 0);
    }

    CommandResult Run(const std::string& command) const
    {
        return RunCommand("cd '" + m_folder.Path().string() + "'; timeout " + std::to_string(kLongestRun.count()) +
                          " '" NV_PROGRAMS "'" + command);
    }

    // Starts the program in the test's folder, sends it the signals at that moment, and waits for its end. Its
    // standard output is the one given, or else the test's. A run that hangs fails the test, and is killed.
    CommandResult RunAndStop(const std::vector<std::string>& arguments, const std::vector<int>& signals,
                             const Moment& moment, int output = STDOUT_FILENO) const
    {
        const fs::path log = m_folder / "log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, m_folder.Path().c_str());
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        std::vector<std::string> line = arguments;
        line[0] = NV_PROGRAMS + line[0];
        std::vector<char*> argv;
        for (std::string& argument : line)
        {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        // It starts with every stop signal let through and unblocked, however this process was started: one that it
        // was started to ignore, as in the background of a shell, would stay ignored.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        for (const auto& [number, name] : StopSignalsByName())
        {
            sigaddset(&stopSignals, number);
        }
        posix_spawnattr_setsigdefault(&attributes, &stopSignals);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        pid_t program = 0;
        EXPECT_EQ(posix_spawn(&program, argv[0], &actions, &attributes, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        const auto end = std::chrono::steady_clock::now() + kLongestRun;
        bool isSent = false;
        int status = 0;
        while (waitpid(program, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > end)
            {
                ADD_FAILURE() << arguments[0] << (isSent ? " did not stop" : " did not come to the moment")
                              << " within " << kLongestRun.count() << " s";
                kill(program, SIGKILL);
                waitpid(program, &status, 0);
                break;
            }
            if (!isSent && moment(program, m_folder / "out"))
            {
                for (const int signal : signals)
                {
                    kill(program, signal);
                }
                isSent = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(isSent) << arguments[0] << " ended before the moment came";
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), "", ReadFile(log)};
    }

    // All of the test's folder but the log of the last run.
    FolderContent ContentOfTheTestFolder() const
    {
        FolderContent content = ContentOf(m_folder.Path());
        content.erase("log");
        return content;
    }

    const TemporaryFolder m_folder;
};

} // namespace

TEST_F(WholeOutput, AFailedRunLeavesTheFolderAndTheInputAsTheyWere)
{
    struct Case
    {
        std::string command;
        std::string message; // empty where another test words it
        std::string preparation = {};
    };
    const Case cases[] = {
        {"print-job --in out/job.xps --out out --printer garbled --stamp Later",
         "print-job: garbled: the printer's product PDL data is not valid"},
        {"print-job --in in.xps --out out --printer garbled",
         "print-job: garbled: the printer's product PDL data is not valid"},
        {"print-job --out out --printer garbled", "print-job: garbled: the printer's product PDL data is not valid"},
        {"print-job --out new/deeper --printer garbled",
         "print-job: garbled: the printer's product PDL data is not valid"}, // makes no folder
        {"print-job --in bad.xps --out out", "print-job: bad.xps: the print ticket of the job is not valid"},
        {"print-job --in bad.xps --out new/deeper",
         "print-job: bad.xps: the print ticket of the job is not valid"}, // makes the folders, and removes them
        {"print-job --in out/job.xps --out out --ticket bad.xps", "print-job: bad.xps: not an XML document"},
        {"stamp-xps out/job.xps out/job.xps --picture none.png", ""},
        {"stamp-xps empty.xps out/job.xps --text Later", "", "echo > empty.xps; "},

        // The new job.xps is in place when job.prn cannot be, and goes again.
        {"print-job --in in.xps --out new", "print-job: new/job.prn: is a folder", "mkdir -p new/job.prn; "},
        {"print-job --in in.xps --out out", "print-job: out/job.prn: is a folder",
         "mv out/job.prn job.prn && mkdir out/job.prn; "},
    };
    for (const auto& [command, message, preparation] : cases)
    {
        SCOPED_TRACE(command);
        static_cast<void>(RunCommand("cd '" + m_folder.Path().string() + "'; " + preparation));
        const FolderContent before = ContentOf(m_folder.Path());
        const CommandResult result = Run(command);
        EXPECT_EQ(result.status, 1);
        if (!message.empty())
        {
            EXPECT_EQ(result.output + result.errors, message + "\n");
        }
        EXPECT_EQ(ContentOf(m_folder.Path()), before);
    }
}

// Where the file system exchanges no names, print-job runs in this process, so that the platform's calls can be made
// to answer as such a file system does. A job.prn that cannot take its place then still leaves the old pair, and the
// input among it, as they were; where files cannot be linked either, a failure of the last move leaves a new job.xps.
TEST_F(WholeOutput, AFailedRunLeavesTheOldPairWhereNamesCannotBeExchanged)
{
    struct Case
    {
        const FileSystem& fileSystem;
        std::string input;
        std::string preparation;
        int failingMove; // 0 for none
        std::string message;
        std::vector<fs::path> changed = {};
    };
    const std::string prnFolder = "mv out/job.prn job.prn && mkdir out/job.prn";
    const Case cases[] = {
        {kWithoutExchange, "out/job.xps", prnFolder, 0, "out/job.prn: is a folder"},
        {kWithoutExchangeOrLinks, "out/job.xps", prnFolder, 0, "out/job.prn: is a folder"},
        {kWithoutExchange, "out/job.xps", "", 2, "out/job.prn: the file cannot be put in its place"},
        {kWithoutExchange, "in.xps", "", 1, "out/job.xps: the file cannot be put in its place"},
        {kWithoutExchangeOrLinks,
         "out/job.xps",
         "",
         2,
         "out/job.prn: the file cannot be put in its place",
         {"out/job.xps"}},
        {kWithoutExchange, "out/job.xps", "", 0, "", {"out/job.prn", "out/job.xps"}},
        {kWithoutExchangeOrLinks, "out/job.xps", "", 0, "", {"out/job.prn", "out/job.xps"}},
    };
    int run = 0;
    for (const auto& [fileSystem, input, preparation, failingMove, message, changed] : cases)
    {
        SCOPED_TRACE(std::string(fileSystem.description) + ", " + input + ", " + preparation + ", " +
                     std::to_string(failingMove));
        ASSERT_EQ(RunCommand("cd '" + m_folder.Path().string() + "'; " + preparation).status, 0);
        const FolderContent before = ContentOf(m_folder.Path());
        std::string error;
        {
            const ScopedFileSystem lacking(fileSystem);
            int moves = 0;
            const int failing = failingMove; // which Clang cannot capture as a structured binding
            const PlatformHost::ScopedCallHook failMove("MoveFileEx",
                                                        [&] { return ++moves == failing ? E_ACCESSDENIED : S_OK; });
            std::ostringstream summary;
            const std::string name = "Run" + std::to_string(++run);
            try
            {
                RunPrintJob({.job = m_folder / input, .outputFolder = m_folder / "out", .stamp = name, .jobName = name},
                            summary);
            }
            catch (const FileError& failure)
            {
                error = failure.what();
            }
        }
        EXPECT_EQ(error, message.empty() ? "" : (m_folder / message).string());

        FolderContent after = ContentOf(m_folder.Path());
        for (const fs::path& file : changed)
        {
            EXPECT_NE(after[file], before.at(file)) << file;
            after[file] = before.at(file);
        }
        EXPECT_EQ(after, before);
        if (!preparation.empty())
        {
            ASSERT_EQ(RunCommand("cd '" + m_folder.Path().string() + "'; rmdir out/job.prn && mv job.prn out").status,
                      0);
        }
    }
}

// A temporary name keeps within the longest name of a file, also with the ZIP library's ending.
TEST_F(WholeOutput, TheLongestNamesAreWritten)
{
    const FolderContent before = ContentOf(m_folder.Path());
    for (const std::size_t size : {207, 208, 255})
    {
        SCOPED_TRACE(size);
        const std::string name(size, 'x');
        EXPECT_EQ(Run("stamp-xps in.xps " + name + " --text Long").status, 0);
        EXPECT_FALSE(ReadZip(m_folder / name).empty());
        fs::remove(m_folder / name);
        EXPECT_EQ(ContentOf(m_folder.Path()), before); // and no temporary file
    }
}

// Into a new folder, the runs that fail make it and remove it again while the others work in it.
TEST_F(WholeOutput, RunsIntoOneFolderLeaveOnePairWhole)
{
    constexpr int kRuns = 12;
    const std::pair<std::string, std::string> folders[] = {{"out", "in.xps --printer garbled"},
                                                           {"new/deeper", "bad.xps"}};
    for (const auto& [folder, failing] : folders)
    {
        SCOPED_TRACE(folder);
        std::string runs;
        for (int run = 0; run < kRuns; ++run)
        {
            const std::string name = "run" + std::to_string(run);
            runs += "(timeout " + std::to_string(kLongestRun.count()) + " '" NV_PROGRAMS "print-job' --in " +
                    (run % 3 == 0 ? failing : "in.xps") + " --out " + folder + " --job-name " + name + " --stamp " +
                    name + " >" + name + ".log 2>&1; echo $? >>" + name + ".log) & ";
        }
        ASSERT_EQ(RunCommand("cd '" + m_folder.Path().string() + "'; " + runs + "wait").status, 0);

        for (int run = 0; run < kRuns; ++run)
        {
            const std::string log = ReadFile(m_folder / ("run" + std::to_string(run) + ".log"));
            EXPECT_TRUE(log.ends_with(run % 3 == 0 ? "\n1\n" : " (quillon)\n0\n")) << log;
        }
        const fs::path xps = m_folder / folder / "job.xps";
        const fs::path prn = m_folder / folder / "job.prn";
        EXPECT_EQ(ContentOf(m_folder / folder).size(), 2);
        const std::string instructions = ReadFile(prn);
        constexpr std::string_view kJobName = "OID_ATT_JOB_NAME \"";
        const std::size_t name = instructions.find(std::string(kJobName) + "run");
        ASSERT_NE(name, std::string::npos);
        const std::size_t start = name + kJobName.size();
        const std::string job = instructions.substr(start, instructions.find('"', start) - start);
        EXPECT_NE(Entries(xps).find("UnicodeString=\"" + job + "\""), std::string::npos) << job;
    }
}

TEST_F(WholeOutput, AStopSignalLeavesTheFolderAsItWas)
{
    XpsJob::WithPages(kLongJobPages).WriteTo(m_folder / "long.xps");
    const FolderContent before = ContentOf(m_folder / "out");
    const std::vector<std::string> longJob = {"print-job", "--in", "long.xps", "--out", "out", "--stamp", "Later"};
    const std::vector<std::string> shortJob = {"print-job", "--in", "in.xps", "--out", "out", "--stamp", "Later"};
    struct Case
    {
        std::vector<std::string> command;
        Moment moment;
        bool locksTheFolder = false; // as another run would, which may hold the lock for ever
    };
    // stamp-xps stops only before its output takes its place, which the lock keeps it from: a short job could be done
    // before the signal comes.
    const Case cases[] = {
        {longJob, WritesATemporaryFile},
        {{"stamp-xps", "in.xps", "out/job.xps", "--text", "Later"}, TakesTheStopSignals, true},
        {shortJob, WaitsForTheLock, true},
    };
    std::vector<NamedSignal> signals = StopSignalsByName(); // also SIGPIPE, from this process
    std::erase_if(signals, [](const NamedSignal& signal) { return IsTakenForAFaultOfTheThread(signal.number); });
    for (const auto& [command, moment, locksTheFolder] : cases)
    {
        for (const auto& [signal, name] : signals)
        {
            SCOPED_TRACE(command[0] + " " + name + (locksTheFolder ? " while another run holds the lock" : ""));
            std::optional<FolderLockHolder> lock;
            if (locksTheFolder)
            {
                lock.emplace(m_folder / "out");
            }
            const CommandResult result = RunAndStop(command, {signal}, moment);
            EXPECT_EQ(result.status, 128 + signal);
            EXPECT_EQ(result.errors, command[0] + ": stopped by " + name + "\n");
            EXPECT_EQ(ContentOf(m_folder / "out"), before);
        }
    }

    // With several, the status and the line name the one that stopped it.
    const CommandResult result = RunAndStop(longJob, {SIGTERM, SIGINT, SIGHUP, SIGTERM}, WritesATemporaryFile);
    const auto stopper = std::find_if(signals.begin(), signals.end(),
                                      [&](const NamedSignal& signal) { return 128 + signal.number == result.status; });
    ASSERT_NE(stopper, signals.end()) << result.status;
    EXPECT_EQ(result.errors, "print-job: stopped by " + stopper->name + "\n");
    EXPECT_EQ(ContentOf(m_folder / "out"), before);

    // SIGHUP, which the kernel would hand out before SIGTERM had both waited, comes once the run has taken SIGTERM,
    // which it does as the kernel hands it out: the first stops the run, with its name and number.
    const Moment takesSigterm = [](pid_t program, const fs::path& folder) {
        if (!WritesATemporaryFile(program, folder))
        {
            return false;
        }
        kill(program, SIGTERM);
        while (((SignalsOf(program, "ShdPnd") | SignalsOf(program, "SigPnd")) & SetOf(SIGTERM)) != 0)
        {}
        return true;
    };
    const CommandResult first = RunAndStop(longJob, {SIGHUP}, takesSigterm);
    EXPECT_EQ(first.status, 128 + SIGTERM);
    EXPECT_EQ(first.errors, "print-job: stopped by SIGTERM\n");
    EXPECT_EQ(ContentOf(m_folder / "out"), before);
}

TEST_F(WholeOutput, ASignalAfterThePairIsInPlaceEndsTheRunWithSuccess)
{
    if (kIsBuiltWithThreadSanitizer)
    {
        GTEST_SKIP()
            << "ThreadSanitizer holds a signal that comes during a write until the write is over, which into a "
               "full pipe it never is";
    }
    FolderContent before;
    // The new job.xps comes first, and the temporary files go only once both files are in place, so two looks in this
    // order cannot meet halfway; a file that is being exchanged as it is read is not yet a look.
    const auto isInPlace = [&](pid_t /*program*/, const fs::path& folder) {
        try
        {
            const fs::path job = folder / "job.xps";
            const auto old = before.find("job.xps");
            const bool isNew =
                exists(job) && (old == before.end() || std::hash<std::string>()(ReadFile(job)) != old->second);
            return isNew && !HasTemporaryFile(folder);
        }
        catch (const std::exception&)
        {
            return false;
        }
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(signal);
        before = ContentOf(m_folder / "out");
        const std::string stamp = "Later" + std::to_string(signal);
        const FullPipe output; // so that the run waits to say what it wrote
        const CommandResult result = RunAndStop({"print-job", "--in", "in.xps", "--out", "out", "--stamp", stamp},
                                                {signal, SIGTERM}, isInPlace, output.WritingEnd());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(ContentOf(m_folder / "out").size(), 2);
        EXPECT_NE(Entries(m_folder / "out/job.xps").find(stamp), std::string::npos);
    }
}

// stamp-xps looks for a stop while it opens its job, between pages and while it writes, as print-job does: a stop at
// each moment of a large job ends the run before its next step, which would change the folder.
TEST_F(WholeOutput, AStopEndsStampingALargeJobWithinAPage)
{
    XpsJob::WithPages(4000).WriteTo(m_folder / "large.xps");
    const FolderContent before = ContentOf(m_folder / "out");

    // The job opens by its directory, at its end; its pages are read from before it.
    const fs::path job = fs::canonical(m_folder / "large.xps");
    const std::uintmax_t directory = DirectoryOffsetOf(job);
    const Moment opensTheJob = [&](pid_t program, const fs::path& folder) {
        return TakesTheStopSignals(program, folder) && PositionIn(program, job);
    };
    const Moment readsItsPages = [&](pid_t program, const fs::path& folder) {
        const std::optional<std::uintmax_t> position = PositionIn(program, job);
        return position && *position > 0 && *position < directory && !HasTemporaryFile(folder);
    };
    // The ZIP library writes a package beside the temporary file, under its name and an ending of its own.
    const Moment zipLibraryWrites = [](pid_t /*program*/, const fs::path& folder) {
        return std::any_of(fs::directory_iterator(folder), fs::directory_iterator(),
                           [](const fs::directory_entry& entry) {
                               const std::string name = entry.path().filename().string();
                               return name.find(".tmp.") != std::string::npos && !name.ends_with(".tmp");
                           });
    };
    struct Case
    {
        const char* description;
        Moment moment;
        std::uint32_t nextStep; // how the step after it changes the folder
    };
    const Case cases[] = {
        {"once its job is open", opensTheJob, IN_CREATE}, // the temporary file, once every page is stamped
        {"while it reads its pages", readsItsPages, IN_CREATE},
        {"once its temporary file is there", WritesATemporaryFile, IN_MOVED_TO}, // the package, whole, takes its name
        {"while the ZIP library writes", zipLibraryWrites, IN_MOVED_TO},
    };
    for (const auto& [description, moment, nextStep] : cases)
    {
        SCOPED_TRACE(description);
        const Moment& stoppingMoment = moment; // which Clang cannot capture as a structured binding
        const std::uint32_t change = nextStep;
        std::optional<FolderWatch> watch;
        const CommandResult result = RunAndStop({"stamp-xps", "large.xps", "out/job.xps", "--text", "Later"}, {SIGTERM},
                                                [&](pid_t program, const fs::path& folder) {
                                                    if (!stoppingMoment(program, folder))
                                                    {
                                                        return false;
                                                    }
                                                    watch.emplace(folder, change);
                                                    return true;
                                                });
        EXPECT_EQ(result.status, 128 + SIGTERM);
        EXPECT_EQ(result.errors, "stamp-xps: stopped by SIGTERM\n");
        ASSERT_TRUE(watch);
        EXPECT_EQ(watch->NamesTaken(), std::vector<std::string>());
        EXPECT_EQ(ContentOf(m_folder / "out"), before);
    }
}

namespace
{

// A folder in `base` whose path is `size` bytes long, of names of 200 bytes; absolute, as `base` is.
fs::path FolderOfLength(const fs::path& base, std::size_t size)
{
    fs::path folder = base;
    while (folder.string().size() < size)
    {
        const std::size_t room = size - folder.string().size() - 1;
        folder /= std::string(std::min<std::size_t>(room, 200), 'd');
    }
    return folder;
}

// Whether a hidden file is in `folder`, which may come and go meanwhile.
bool HasTemporaryFileIn(const fs::path& folder)
{
    try
    {
        return exists(folder) && HasTemporaryFile(folder);
    }
    catch (const fs::filesystem_error&)
    {
        return false;
    }
}

} // namespace

// However the output's folder is spelt, and however long its path, a good run writes the pair there, and a run that
// fails or that SIGTERM stops leaves the whole test folder as it was: it removes the folders that it made, and only
// those. A good run also removes those that its folder does not lie in, as N of N/../E; it keeps P, which it found.
TEST_F(WholeOutput, EverySpellingOfTheFolderIsWrittenOrLeftAsItWas)
{
    XpsJob::WithPages(kLongJobPages).WriteTo(m_folder / "long.xps");
    fs::create_directory(m_folder / "E");
    fs::create_directory(m_folder / "P");
    fs::create_directory_symlink("out", m_folder / "link");
    const fs::path longFolder = FolderOfLength(m_folder.Path(), 4078 - (sizeof "/job.xps" - 1));
    ASSERT_EQ((longFolder / "job.xps").string().size(), 4078);
    const std::pair<std::string, fs::path> cases[] = {
        {"out", "out"},
        {"./out", "out"},
        {"out/", "out"},
        {"out//", "out"},
        {"out/.", "out"},
        {"link", "out"},
        {"N/../E", "E"},
        {"P/../E", "E"},
        {(m_folder / "out").string(), "out"},
        {"new/deeper", "new/deeper"},
        {longFolder.string(), longFolder},
    };
    for (const auto& [out, spelt] : cases)
    {
        SCOPED_TRACE(out.substr(0, 80));
        const fs::path folder = m_folder / spelt;
        const FolderContent before = ContentOfTheTestFolder();

        EXPECT_EQ(Run("print-job --in bad.xps --out '" + out + "'").status, 1);
        EXPECT_EQ(ContentOfTheTestFolder(), before);

        const CommandResult stopped =
            RunAndStop({"print-job", "--in", "long.xps", "--out", out, "--stamp", "Later"}, {SIGTERM},
                       [&](pid_t, const fs::path&) { return HasTemporaryFileIn(folder); });
        EXPECT_EQ(stopped.status, 128 + SIGTERM);
        EXPECT_EQ(ContentOfTheTestFolder(), before);

        EXPECT_EQ(Run("print-job --in in.xps --out '" + out + "' --stamp Spelt").status, 0);
        EXPECT_NE(Entries(folder / "job.xps").find("Spelt"), std::string::npos);
        FolderContent after = ContentOfTheTestFolder();
        FolderContent expected = before;
        for (fs::path level = relative(folder, m_folder.Path()); !level.empty(); level = level.parent_path())
        {
            if (!before.contains(level))
            {
                expected[level] = 0; // made for the pair
            }
        }
        for (const char* name : {"job.xps", "job.prn"})
        {
            const fs::path file = relative(folder / name, m_folder.Path());
            EXPECT_TRUE(after.contains(file)) << file;
            expected[file] = after[file];
        }
        EXPECT_EQ(after, expected);
        if (spelt != "out")
        {
            fs::remove(folder / "job.xps");
            fs::remove(folder / "job.prn");
            if (spelt != "E")
            {
                fs::remove_all(m_folder / *relative(folder, m_folder.Path()).begin());
            }
        }
    }
}

// stamp-xps alike, into a folder that is there, also when SIGTERM stops it; a name that is one of a folder is refused
// before anything is written.
TEST_F(WholeOutput, EverySpellingOfAStampedFileIsWrittenOrLeftAsItWas)
{
    fs::create_directory(m_folder / "P");
    fs::create_directory_symlink("out", m_folder / "link");
    const fs::path longFolder = FolderOfLength(m_folder.Path(), 4078 - (sizeof "/job.xps" - 1));
    fs::create_directories(longFolder);
    const std::pair<std::string, std::string> files[] = {
        {"out/job.xps", ""},
        {"./out//job.xps", ""},
        {"link/job.xps", ""},
        {"P/../out/job.xps", ""},
        {(longFolder / "job.xps").string(), ""},
        {"out/", "stamp-xps: out/: is a folder\n"},
        {"out/.", "stamp-xps: out/.: is a folder\n"},
        {"out/..", "stamp-xps: out/..: is a folder\n"},
    };
    for (const auto& [file, refusal] : files)
    {
        SCOPED_TRACE(file.substr(0, 80));
        const FolderContent before = ContentOfTheTestFolder();
        EXPECT_EQ(Run("stamp-xps in.xps '" + file + "' --picture none.png").status, 1);
        EXPECT_EQ(ContentOfTheTestFolder(), before);
        if (refusal.empty())
        {
            // So that it cannot be done before the signal comes.
            const FolderLockHolder lock(fs::path(m_folder / file).parent_path());
            EXPECT_EQ(
                RunAndStop({"stamp-xps", "in.xps", file, "--text", "Later"}, {SIGTERM}, TakesTheStopSignals).status,
                128 + SIGTERM);
            EXPECT_EQ(ContentOfTheTestFolder(), before);
        }

        const CommandResult result = Run("stamp-xps in.xps '" + file + "' --text Spelt");
        EXPECT_EQ(result.errors, refusal);
        if (refusal.empty())
        {
            EXPECT_EQ(result.status, 0);
            EXPECT_NE(Entries(m_folder / file).find("Spelt"), std::string::npos);
            const FolderContent after = ContentOfTheTestFolder();
            const fs::path written = relative(weakly_canonical(m_folder / file), weakly_canonical(m_folder.Path()));
            ASSERT_TRUE(after.contains(written)) << written;
            FolderContent expected = before;
            expected[written] = after.at(written);
            EXPECT_EQ(after, expected);
        }
        else
        {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(ContentOfTheTestFolder(), before);
        }
    }
}

// Where a move fails, and so does the one that should put the move before it back, the file that holds the old
// job.xps is kept, and the run's one line says so and names it, with status 1: the new job.xps stands beside the old
// job.prn. Whether the file system exchanges names, where the second exchange and the one back fail, or only links
// them, where the second rename and the one back fail; and also where SIGTERM comes while the files move, which the
// line then adds, for it is not what stopped the run. print-job runs in a process of its own, made here, so that the
// platform's calls can fail.
TEST_F(WholeOutput, AMoveThatCannotBeTakenBackKeepsTheOldFile)
{
    const std::pair<const FileSystem&, const char*> fileSystems[] = {{kFullFileSystem, "ExchangeNames"},
                                                                     {kWithoutExchange, "RenameFile"}};
    for (const auto& [fileSystem, call] : fileSystems)
    {
        for (const bool isSignalled : {false, true})
        {
            SCOPED_TRACE(std::string(fileSystem.description) + (isSignalled ? ", with SIGTERM" : ""));
            const FolderContent before = ContentOf(m_folder / "out");
            const fs::path log = m_folder / "log";
            const int status = StatusOfChild([&, &fileSystem = fileSystem, call = call] {
                const int errors = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(errors, STDERR_FILENO);
                const ScopedFileSystem lacking(fileSystem);
                int calls = 0;
                const PlatformHost::ScopedCallHook failSecondAndThird(call, [&] {
                    ++calls;
                    return calls == 2 || calls == 3 ? E_FAIL : S_OK;
                });
                const PlatformHost::ScopedCallHook signalTheFirstMove("MoveFileEx", [&] {
                    if (isSignalled && calls == 0)
                    {
                        kill(getpid(), SIGTERM);
                    }
                    return S_OK;
                });
                CLI::App app("", "print-job");
                char name[] = "print-job";
                char* arguments[] = {name, nullptr};
                return RunExample(app, 1, arguments, [&](std::ostream& summary) {
                    RunPrintJob({.job = m_folder / "in.xps", .outputFolder = m_folder / "out", .stamp = "Later"},
                                summary);
                });
            });
            EXPECT_EQ(status, 1);

            const std::string line = ReadFile(log);
            const std::string start = "print-job: " + (m_folder / "out/job.prn").string() +
                                      ": input/output error; the old job.xps could not be put back, and is kept in ";
            const std::string end = isSignalled ? "; SIGTERM came meanwhile\n" : "\n";
            ASSERT_TRUE(line.starts_with(start) && line.ends_with(end)) << line;
            const fs::path kept = line.substr(start.size(), line.size() - start.size() - end.size());
            EXPECT_EQ(kept.parent_path(), m_folder / "out");
            EXPECT_TRUE(kept.filename().string().starts_with(".job.xps.examples_tests-")) << kept;

            const FolderContent after = ContentOf(m_folder / "out");
            EXPECT_EQ(after.size(), 3);
            EXPECT_EQ(after.at(kept.filename()), before.at("job.xps"));
            EXPECT_EQ(after.at("job.prn"), before.at("job.prn"));
            EXPECT_NE(after.at("job.xps"), before.at("job.xps"));
            fs::rename(kept, m_folder / "out/job.xps");
        }
    }
}

// Where the system offers no path through a folder's descriptor, the files are opened by the folder as spelt.
TEST_F(WholeOutput, WithoutAPathThroughTheFolderTheSpeltOneServes)
{
    const PlatformHost::ScopedCallFailure noPath("FolderByDescriptor", E_NOTIMPL);
    const FolderContent before = ContentOf(m_folder / "out");
    std::ostringstream summary;
    RunPrintJob({.outputFolder = m_folder / "out", .stamp = "Spelt"}, summary);
    const FolderContent after = ContentOf(m_folder / "out");
    EXPECT_EQ(after.size(), 2);
    EXPECT_NE(after.at("job.xps"), before.at("job.xps"));
    EXPECT_NE(Entries(m_folder / "out/job.xps").find("Spelt"), std::string::npos);
}

// No file is at fault where the stamp of the built-in job fails, as where the platform's fonts fail.
TEST_F(WholeOutput, AStampThatTheBuiltInJobCannotTakeNamesThatJob)
{
    const FolderContent before = ContentOf(m_folder / "out");
    std::string failure;
    {
        const PlatformHost::ScopedCallFailure noFonts("CreateFontIndirectW", E_FAIL);
        std::ostringstream summary;
        try
        {
            RunPrintJob({.outputFolder = m_folder / "out", .stamp = "Unset"}, summary);
        }
        catch (const FileError& error)
        {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, "page 1 of the built-in job cannot be stamped");
    EXPECT_EQ(ContentOf(m_folder / "out"), before);
}
