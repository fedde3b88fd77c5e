// Too few open files (ulimit -n) fail a run with one line that says so and names the file that was being opened, and
// leave the folder and the input as they were. No library speaks for itself, and nothing is blamed on the job, the
// text or the picture.
#include "common/FileError.h"
#include "host/CallHooks.h"
#include "print-job/PrintJob.h"
#include "support/CarriedSettings.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/SchemaXml.h"
#include "support/XpsJob.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

constexpr rlim_t kFewestOpenFiles = 4; // with three, the system cannot load the programs' libraries
constexpr rlim_t kEnoughOpenFiles = 64;

// What lies in `folder` otherwise than in `pristine`, as diff says it: files that differ and those that only one has.
std::string DifferenceFrom(const fs::path& pristine, const fs::path& folder)
{
    return RunCommand("diff -r '" + pristine.string() + "' '" + folder.string() + "'").output;
}

// Runs the program in `folder` with no descriptor open but its standard streams, and none at or above `limit`.
CommandResult RunWithOpenFiles(const fs::path& folder, rlim_t limit, std::vector<std::string> arguments)
{
    const TemporaryFolder logs;
    const std::string output = logs / "output";
    const std::string errors = logs / "errors";
    arguments[0] = NV_PROGRAMS + arguments[0];
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    rlimit openFiles{};
    getrlimit(RLIMIT_NOFILE, &openFiles);
    openFiles.rlim_cur = limit;

    const pid_t program = fork();
    if (program == 0)
    {
        // Only calls that are safe between fork and exec.
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            chdir(folder.c_str()) != 0 || close_range(3, ~0U, 0) != 0 || setrlimit(RLIMIT_NOFILE, &openFiles) != 0)
        {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    EXPECT_EQ(waitpid(program, &status, 0), program);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(output), ReadFile(errors)};
}

struct Case
{
    std::vector<std::string> arguments;
    std::vector<fs::path> files; // that the run is given or makes, and that its line may name, with what lies in them
};

// "program: too many open files", or with the file that was being opened: one of the run's, or one of the system's
// own, such as a font. The spool of the built-in job names the folder that it lies in.
testing::AssertionResult IsTheLineOfAShortage(const CommandResult& result, const Case& run, const fs::path& folder)
{
    static const std::regex kLine("([a-z-]+): (?:(.+): )?(?:too many open files|cannot spool the built-in job "
                                  "\\(too many open files\\))\n");
    std::smatch line;
    if (!std::regex_match(result.errors, line, kLine) || line[1] != run.arguments[0] || !result.output.empty())
    {
        return testing::AssertionFailure() << "it says: " << result.output << result.errors;
    }
    const fs::path named = line[2].str();
    const bool isOfTheSystem =
        named.is_absolute() && is_regular_file(named) && !named.string().starts_with(folder.string());
    const bool isOfTheRun = std::any_of(run.files.begin(), run.files.end(), [&](const fs::path& file) {
        return named == file || named.string().starts_with(file.string() + "/");
    });
    return !line[2].matched || isOfTheSystem || isOfTheRun ? testing::AssertionSuccess()
                                                           : testing::AssertionFailure() << "it names " << named;
}

} // namespace

// Which step meets the limit first depends on how many descriptors the system and its libraries take, so each run is
// tried at every limit from the fewest up to three in a row that succeed.
TEST(OpenFiles, TooFewFailARunWithOneLineThatSaysSoAndLeaveAllAsItWas)
{
#ifdef NV_SANITIZED
    GTEST_SKIP() << "a sanitizer needs descriptors of its own to check the program, and ends it where they run out";
#endif
    const TemporaryFolder pristine;
    XpsJob::WithPages(2).WriteTo(pristine / "in.xps");
    fs::copy(PicturePath("alpha.png"), pristine / "picture.png");
    fs::copy(NV_EXAMPLES "printer", pristine / "printer");
    WriteFile(pristine / "ticket.xml",
              SchemaXml::Ticket(CarriedSettings::PublicSettings(
                  "<annotation-col-api><annotation-element-col-api><value><type-api>type-picture</type-api>"
                  "<text-api>picture.png</text-api></value></annotation-element-col-api></annotation-col-api>")));
    create_directory(pristine / "out");

    const Case cases[] = {
        {{"print-job", "--in", "in.xps", "--ticket", "ticket.xml", "--printer", "printer", "--stamp", "Draft", "--out",
          "out"},
         {"in.xps", "ticket.xml", "picture.png", "printer", "out"}},
        {{"print-job", "--stamp", "Draft", "--out", "new/deeper"}, {"new"}},
        {{"stamp-xps", "in.xps", "out/stamped.xps", "--picture", "picture.png", "--text", "Draft"},
         {"in.xps", "picture.png", "out/stamped.xps"}},
        {{"stamp-xps", "in.xps", "in.xps", "--text", "Draft"}, {"in.xps"}},
    };
    for (const Case& run : cases)
    {
        SCOPED_TRACE(run.arguments[0] + " " + run.arguments[1]);
        int successes = 0;
        rlim_t limit = kFewestOpenFiles;
        for (; limit <= kEnoughOpenFiles && successes < 3; ++limit)
        {
            SCOPED_TRACE("with " + std::to_string(limit) + " open files");
            const TemporaryFolder folder;
            fs::copy(pristine.Path(), folder.Path(), fs::copy_options::recursive);
            const CommandResult result = RunWithOpenFiles(folder.Path(), limit, run.arguments);
            successes = result.status == 0 ? successes + 1 : 0;
            if (result.status == 0)
            {
                EXPECT_EQ(result.errors, "");
            }
            else
            {
                EXPECT_EQ(result.status, 1);
                EXPECT_TRUE(IsTheLineOfAShortage(result, run, folder.Path()));
                EXPECT_EQ(DifferenceFrom(pristine.Path(), folder.Path()), "");
            }
            ASSERT_FALSE(limit == kFewestOpenFiles && result.status == 0) << "the fewest are not too few";
        }
        EXPECT_EQ(successes, 3) << "with up to " << kEnoughOpenFiles << " open files";
    }
}

// The platform's hook stands for the system where the descriptors run out.
TEST(OpenFiles, ATicketThatCannotBeOpenedForWantOfDescriptorsIsNamedAndNotBlamed)
{
    const TemporaryFolder pristine;
    XpsJob::WithPages(1).WriteTo(pristine / "in.xps");
    WriteFile(pristine / "ticket.xml", SchemaXml::Ticket());
    const TemporaryFolder folder;
    fs::copy(pristine.Path(), folder.Path());

    std::string failure;
    {
        const PlatformHost::ScopedCallFailure noDescriptor("SHCreateStreamOnFileW",
                                                           HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES));
        std::ostringstream summary;
        try
        {
            RunPrintJob({.job = folder / "in.xps", .ticket = folder / "ticket.xml", .outputFolder = folder / "out"},
                        summary);
        }
        catch (const FileError& error)
        {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, (folder / "ticket.xml").string() + ": too many open files");
    EXPECT_EQ(DifferenceFrom(pristine.Path(), folder.Path()), "");
}
