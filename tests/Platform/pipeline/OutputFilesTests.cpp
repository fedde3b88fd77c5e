#include "host/CallHooks.h"
#include "host/OutputFiles.h"
#include "opc/PackageError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <map>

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
        content[entry.path().filename()] = ReadFile(entry.path());
    }
    return content;
}

} // namespace

// Of three files, one replaces a file and one takes a new name before the third fails: both go back.
TEST(OutputFilesTest, AppearTogetherOrNotAtAll)
{
    const TemporaryFolder folder;
    WriteFile(folder / "a", "old a");
    WriteFile(folder / "c", "old c");
    const FolderContent before = ContentOf(folder.Path());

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
    }
    EXPECT_EQ(ContentOf(folder.Path()), before);

    EXPECT_EQ(commit().status, S_OK);
    EXPECT_EQ(ContentOf(folder.Path()), (FolderContent{{"a", "new a"}, {"b", "new b"}, {"c", "new c"}}));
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
