#include "host/CallHooks.h"
#include "host/OutputFiles.h"
#include "opc/PackageError.h"
#include "support/FileSystems.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

using PlatformHost::OutputFiles;
namespace fs = std::filesystem;

namespace
{

using FolderContent = std::map<std::string, std::string>;

FolderContent ContentOf(const fs::path& folder)
{
    FolderContent content;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        content[entry.path().filename()] = entry.is_directory() ? "a folder" : ReadFile(entry.path());
    }
    return content;
}

constexpr uid_t kNobody = 65534;

// Runs `work` in a process of its own as the user nobody, and answers what it answered.
bool AsNobody(const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child == 0)
    {
        if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
            setresuid(kNobody, kNobody, kNobody) != 0)
        {
            _exit(2);
        }
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Of three files, one replaces a file and one takes a new name before the third fails: both go back, whether the file
// system exchanges names, only links files, or does neither, where the replaced file cannot come back, as the result
// says. A folder in the third one's place stops the set before any file moves.
TEST(OutputFilesTest, AppearTogetherOrNotAtAll)
{
    const FolderContent before = {{"a", "old a"}, {"c", "old c"}};
    const std::pair<const FileSystem&, FolderContent> cases[] = {
        {kFullFileSystem, before},
        {kWithoutExchange, before},
        {kWithoutExchangeOrLinks, {{"a", "new a"}, {"c", "old c"}}},
    };
    for (const auto& [fileSystem, afterAFailedMove] : cases)
    {
        SCOPED_TRACE(fileSystem.description);
        const ScopedFileSystem lacking(fileSystem);
        const TemporaryFolder folder;
        WriteFile(folder / "a", "old a");
        WriteFile(folder / "c", "old c");

        const auto commit = [&] {
            OutputFiles outputs;
            for (const char* name : {"a", "b", "c"})
            {
                const fs::path& temporary = outputs.Add(folder / name);
                EXPECT_TRUE(temporary.filename().string().starts_with("." + std::string(name) + ".pipeline_tests-"))
                    << temporary;
                WriteFile(temporary, "new " + std::string(name));
            }
            return outputs.Commit();
        };
        {
            int moves = 0;
            const PlatformHost::ScopedCallHook failThird("MoveFileEx",
                                                         [&] { return ++moves == 3 ? E_ACCESSDENIED : S_OK; });
            const PlatformHost::PipelineResult result = commit();
            EXPECT_EQ(result.status, E_ACCESSDENIED);
            EXPECT_EQ(result.file, folder / "c");
            EXPECT_EQ(result.leavesOutputsChanged, afterAFailedMove != before);
        }
        EXPECT_EQ(ContentOf(folder.Path()), afterAFailedMove);

        WriteFile(folder / "a", "old a");
        fs::rename(folder / "c", folder / "c.old");
        fs::create_directory(folder / "c");
        const PlatformHost::PipelineResult result = commit();
        EXPECT_EQ(result.reason, "is a folder");
        EXPECT_EQ(result.file, folder / "c");
        EXPECT_FALSE(result.leavesOutputsChanged);
        EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"a", "old a"}, {"c", "a folder"}, {"c.old", "old c"}}));
        fs::remove(folder / "c");
        fs::rename(folder / "c.old", folder / "c");

        EXPECT_EQ(commit().status, S_OK);
        EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"a", "new a"}, {"b", "new b"}, {"c", "new c"}}));
    }
}

// A file system that links files but cannot exchange names, as NFS: a replaced file that the kernel will not link for
// this user, because another user owns it and this one may not write it, must still take its place again when a later
// move fails. Another user's process does the commit, in a folder that it owns.
TEST(OutputFilesTest, PutBackAReplacedFileThatCannotBeLinked)
{
    std::ifstream protection("/proc/sys/fs/protected_hardlinks");
    int isProtected = 0;
    if (geteuid() != 0 || !(protection >> isProtected) || isProtected != 1)
    {
        GTEST_SKIP() << "needs root, and the kernel's protection of hard links";
    }
    const TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chown(shared.c_str(), kNobody, kNobody), 0);
    WriteFile(shared / "a", "old a"); // root's, which nobody may replace here but not link
    WriteFile(shared / "c", "old c");

    EXPECT_TRUE(AsNobody([&] {
        const ScopedFileSystem lacking(kWithoutExchange);
        int moves = 0;
        const PlatformHost::ScopedCallHook failSecond("MoveFileEx",
                                                      [&] { return ++moves == 2 ? E_ACCESSDENIED : S_OK; });
        OutputFiles outputs;
        for (const char* name : {"a", "c"})
        {
            WriteFile(outputs.Add(shared / name), "new " + std::string(name));
        }
        return outputs.Commit().status == E_ACCESSDENIED;
    }));
    EXPECT_EQ(ContentOf(shared), (FolderContent{{"a", "old a"}, {"c", "old c"}}));
}

// In a folder with the sticky bit, a file of another user that anyone may write is not replaced, and no second name
// is left beside it: whether the file system exchanges names or only links them.
TEST(OutputFilesTest, ReplaceNoFileOfAnotherUserInAStickyFolder)
{
    if (geteuid() != 0)
    {
        GTEST_SKIP() << "needs root";
    }
    const TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path sticky = folder / "sticky";
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    WriteFile(sticky / "a", "old a"); // root's
    fs::permissions(sticky / "a", fs::perms::all);

    for (const FileSystem* fileSystem : {&kFullFileSystem, &kWithoutExchange})
    {
        SCOPED_TRACE(fileSystem->description);
        EXPECT_TRUE(AsNobody([&] {
            const ScopedFileSystem lacking(*fileSystem);
            OutputFiles outputs;
            WriteFile(outputs.Add(sticky / "a"), "new a");
            return outputs.Commit().reason == "operation not permitted";
        }));
        EXPECT_EQ(ContentOf(sticky), (FolderContent{{"a", "old a"}}));
    }
}

// A folder that cannot be locked at all, on a file system without locks or as one that can be written but not read,
// is committed into all the same, as by one set alone; any other failure of the lock fails the commit, names the
// folder, and leaves it as it was.
TEST(OutputFilesTest, GoOnWithoutTheLockOnlyWhereTheFolderCannotBeLocked)
{
    const auto commit = [](const fs::path& folder) {
        OutputFiles outputs;
        for (const char* name : {"a", "c"})
        {
            WriteFile(outputs.Add(folder / name), "new " + std::string(name));
        }
        return outputs.Commit();
    };
    const FolderContent written = {{"a", "new a"}, {"c", "new c"}};
    {
        const ScopedFileSystem lacking(kWithoutLocks);
        const TemporaryFolder folder;
        EXPECT_EQ(commit(folder.Path()).status, S_OK);
        EXPECT_EQ(ContentOf(folder.Path()), written);
    }
    {
        const PlatformHost::ScopedCallFailure failing("LockFolder", E_FAIL);
        const TemporaryFolder folder;
        WriteFile(folder / "a", "old a");
        const PlatformHost::PipelineResult result = commit(folder.Path());
        EXPECT_EQ(result.file, folder.Path());
        EXPECT_EQ(result.reason, "cannot lock the folder (Input/output error)");
        EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"a", "old a"}}));
    }
    if (geteuid() == 0) // whom no folder refuses to be read
    {
        const TemporaryFolder folder;
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const fs::path unreadable = folder / "unreadable";
        fs::create_directory(unreadable);
        fs::permissions(unreadable, fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec |
                                        fs::perms::others_write | fs::perms::others_exec);
        EXPECT_TRUE(AsNobody([&] { return commit(unreadable).status == S_OK; }));
        EXPECT_EQ(ContentOf(unreadable), written);
    }
}

// A set that is killed between two moves leaves the first new file beside the old second one; the second new file is
// then in a hidden file beside them, and so is what the first replaced where the file system links files.
TEST(OutputFilesTest, LeaveWhatTheyReplacedHiddenWhenKilledBetweenTwoMoves)
{
    const std::pair<const FileSystem&, std::multiset<std::string>> cases[] = {
        {kFullFileSystem, {"new c", "old a"}},
        {kWithoutExchange, {"new c", "old a"}},
        {kWithoutExchangeOrLinks, {"new c"}},
    };
    for (const auto& [fileSystem, hiddenAfterwards] : cases)
    {
        SCOPED_TRACE(fileSystem.description);
        const TemporaryFolder folder;
        WriteFile(folder / "a", "old a");
        WriteFile(folder / "c", "old c");
        const pid_t child = fork();
        if (child == 0)
        {
            const ScopedFileSystem lacking(fileSystem);
            int moves = 0;
            const PlatformHost::ScopedCallHook killAtTheSecond("MoveFileEx", [&] {
                if (++moves == 2)
                {
                    raise(SIGKILL);
                }
                return S_OK;
            });
            OutputFiles outputs;
            for (const char* name : {"a", "c"})
            {
                WriteFile(outputs.Add(folder / name), "new " + std::string(name));
            }
            outputs.Commit();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        std::multiset<std::string> hidden;
        FolderContent content = ContentOf(folder.Path());
        std::erase_if(content, [&](const auto& entry) {
            return entry.first.starts_with('.') && hidden.insert(entry.second) != hidden.end();
        });
        EXPECT_EQ(content, (FolderContent{{"a", "new a"}, {"c", "old c"}}));
        EXPECT_EQ(hidden, hiddenAfterwards);
    }
}

// The temporary name keeps within the longest name of a file, with room for the ZIP library's ending, and is cut
// where a character ends: here its first 218 bytes are all of the output's name that fit, and then come euro signs.
TEST(OutputFilesTest, TakeTheLongestNames)
{
    constexpr std::size_t kFitting = 218;
    const TemporaryFolder folder;
    for (const std::size_t size : {207, 208, 254, 255})
    {
        SCOPED_TRACE(size);
        std::string name(std::min(size, kFitting), 'x');
        while (name.size() + 3 <= size)
        {
            name += "\u20ac";
        }
        name.resize(size, 'x');

        OutputFiles outputs;
        const fs::path& temporary = outputs.Add(folder / name);
        const std::string temporaryName = temporary.filename().string();
        EXPECT_LE(temporaryName.size() + sizeof ".XXXXXX" - 1, 255) << temporaryName;
        EXPECT_EQ(temporaryName.substr(0, temporaryName.find(".pipeline_tests-")),
                  "." + name.substr(0, std::min(size, kFitting)));
        WriteFile(temporary, "new");
        EXPECT_EQ(outputs.Commit().status, S_OK);
        EXPECT_EQ(ReadFile(folder / name), "new");
    }
}

TEST(OutputFilesTest, LeaveNothingUncommittedAndTakeNoPipe)
{
    const TemporaryFolder folder;
    {
        OutputFiles outputs;
        const fs::path first = outputs.Add(folder / "a");
        const fs::path second = outputs.Add(folder / "a");
        EXPECT_FALSE(exists(first));
        EXPECT_EQ(outputs.TemporaryFileOf(folder / "a"), second);
        WriteFile(second, "new a");
        EXPECT_THROW(outputs.TemporaryFileOf(folder / "b"), std::out_of_range);
        EXPECT_THROW(outputs.Add(folder / "none" / "a"), Platform::PackageError);
        EXPECT_THROW(outputs.Add("/dev/null"), Platform::PackageError);
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A temporary file is opened by a path through its folder's descriptor, so that the folder's spelling cannot change
// what it names; where the system offers no such path, it is named by the folder as spelt.
TEST(OutputFilesTest, NameTemporaryFilesThroughTheirFolder)
{
    for (const bool isOffered : {true, false})
    {
        SCOPED_TRACE(isOffered);
        const TemporaryFolder folder;
        std::optional<PlatformHost::ScopedCallFailure> notOffered;
        if (!isOffered)
        {
            notOffered.emplace("FolderByDescriptor", E_NOTIMPL);
        }
        OutputFiles outputs;
        const fs::path& temporary = outputs.Add(folder / "a");
        EXPECT_EQ(temporary.parent_path().string().starts_with("/proc/self/fd/"), isOffered) << temporary;
        EXPECT_EQ(fs::equivalent(temporary.parent_path(), folder.Path()), true);
        WriteFile(temporary, "new a");
        EXPECT_EQ(outputs.Commit().status, S_OK);
        EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"a", "new a"}}));
    }
}

// A set that is not committed removes the folders that it made, each only while it is that very folder and empty: not
// the one that another program has put in its place, nor the one that it has moved away.
TEST(OutputFilesTest, RemoveOnlyTheFoldersThatTheyMade)
{
    const TemporaryFolder folder;
    {
        OutputFiles outputs(OutputFiles::MissingFolders::Make);
        WriteFile(outputs.Add(folder / "made/deeper/a"), "new a");
        EXPECT_EQ(ContentOf(folder / "made"), (FolderContent{{"deeper", "a folder"}}));
        fs::rename(folder / "made/deeper", folder / "made/moved");
        fs::create_directory(folder / "made/deeper");
    }
    EXPECT_EQ(ContentOf(folder / "made"), (FolderContent{{"deeper", "a folder"}, {"moved", "a folder"}}));
    EXPECT_TRUE(fs::is_empty(folder / "made/moved")); // whose temporary file has gone all the same
    fs::remove_all(folder / "made");

    {
        OutputFiles outputs(OutputFiles::MissingFolders::Make);
        WriteFile(outputs.Add(folder / "made/a"), "new a");
        WriteFile(folder / "made/other", "another program's");
    }
    EXPECT_EQ(ContentOf(folder / "made"), (FolderContent{{"other", "another program's"}}));
}

// Where a move fails and the one that should take a new file's name back fails too, the new file is removed, as it
// is no one's last copy; where that fails as well, it stays, and the result says so.
TEST(OutputFilesTest, TakeANewFileAwayWhereItCannotTakeItsNameBack)
{
    const ScopedFileSystem lacking(kWithoutExchange);
    for (const bool canRemove : {true, false})
    {
        SCOPED_TRACE(canRemove);
        const TemporaryFolder folder;
        WriteFile(folder / "c", "old c");
        int renames = 0;
        const PlatformHost::ScopedCallHook failSecondAndThird("RenameFile", [&] {
            ++renames;
            return renames == 2 || renames == 3 ? E_FAIL : S_OK;
        });
        std::optional<PlatformHost::ScopedCallFailure> noRemoval;
        if (!canRemove)
        {
            noRemoval.emplace("RemoveFile", E_FAIL);
        }
        const PlatformHost::PipelineResult result = [&] {
            OutputFiles outputs;
            for (const char* name : {"a", "c"})
            {
                WriteFile(outputs.Add(folder / name), "new " + std::string(name));
            }
            return outputs.Commit();
        }();
        EXPECT_EQ(result.file, folder / "c");
        EXPECT_EQ(result.leavesOutputsChanged, !canRemove);
        if (canRemove)
        {
            EXPECT_EQ(result.reason, "input/output error");
            EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"c", "old c"}}));
        }
        else
        {
            EXPECT_EQ(result.reason, "input/output error; the new a could not be taken away again");
            EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"a", "new a"}, {"c", "old c"}}));
        }
    }
}

// Where files are reached by their folder's spelling, a folder that is moved while its files are written fails the
// commit, whether another takes its place or it comes back before the commit: the old file stays. What was written
// where the spelling led stays there, as nothing but its name says that this set made it.
TEST(OutputFilesTest, FailWhereTheSpellingThatReachesThemLedElsewhere)
{
    const PlatformHost::ScopedCallFailure noPath("FolderByDescriptor", E_NOTIMPL);
    for (const bool comesBack : {false, true})
    {
        SCOPED_TRACE(comesBack);
        const TemporaryFolder folder;
        fs::create_directory(folder / "out");
        WriteFile(folder / "out/a", "old a");
        {
            OutputFiles outputs;
            const fs::path temporary = outputs.Add(folder / "out/a");
            fs::rename(folder / "out", folder / "moved");
            fs::create_directory(folder / "out");
            WriteFile(temporary, "new a"); // by the spelling, into the other folder
            if (comesBack)
            {
                fs::rename(folder / "out", folder / "other");
                fs::rename(folder / "moved", folder / "out");
            }
            const PlatformHost::PipelineResult result = outputs.Commit();
            EXPECT_EQ(result.file, folder / "out/a");
            EXPECT_EQ(result.reason, "its folder was moved or replaced while it was written");
        }
        EXPECT_EQ(ContentOf(folder / (comesBack ? "out" : "moved")), (FolderContent{{"a", "old a"}}));
        const FolderContent other = ContentOf(folder / (comesBack ? "other" : "out"));
        ASSERT_EQ(other.size(), 1);
        EXPECT_EQ(other.begin()->second, "new a");
    }
}

// A folder that a set made, and that another program removed and made again, is not the set's, also where the new
// one could have had the same inode.
TEST(OutputFilesTest, RemoveNoFolderThatAnotherProgramMadeAgain)
{
    const TemporaryFolder folder;
    fs::create_directory(folder / "out");
    {
        OutputFiles outputs(OutputFiles::MissingFolders::Make);
        WriteFile(outputs.Add(folder / "N/../out/a"), "new a");
        fs::remove(folder / "N");
        fs::create_directory(folder / "N");
    }
    EXPECT_TRUE(fs::is_directory(folder / "N"));
}

// Files that are added by one spelling of their folder go to the folder that it named when the first was added, also
// where the path names another folder by the time the next is added.
TEST(OutputFilesTest, KeepTheFolderThatTheirSpellingFirstNamed)
{
    const TemporaryFolder folder;
    fs::create_directory(folder / "out");
    OutputFiles outputs;
    WriteFile(outputs.Add(folder / "out/a"), "new a");
    fs::rename(folder / "out", folder / "moved");
    fs::create_directory(folder / "out");
    WriteFile(outputs.Add(folder / "out/b"), "new b");
    EXPECT_EQ(outputs.Commit().status, S_OK);
    EXPECT_EQ(ContentOf(folder / "moved"), (FolderContent{{"a", "new a"}, {"b", "new b"}}));
    EXPECT_TRUE(fs::is_empty(folder / "out"));
}
