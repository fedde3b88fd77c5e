// Files that appear together when all of them have been written, or not at all.
//
// Add each file, which answers a temporary file beside it to write in its stead, or hand the set to Pipeline::Run.
// Commit then puts them all in place at once. Until it has succeeded, every file is as it was before, also one that
// was read to make another; what has not been committed is removed with the set. Sets that are committed into one
// folder at the same time take turns, so a folder never holds some files of one set beside some of another; but not
// in a folder that cannot be locked at all, as one that can be written but not read, or one on a file system without
// locks. Any other failure of the lock fails the commit, naming the folder.
// A stop signal (host/StopSignals.h) that comes before the moves, also while a set waits for its turn, fails the
// commit and leaves every file as it was; one that comes during the moves waits for them.
// Each file's folder is opened once, when the file is added, and files in one folder share it: how its path is spelt,
// how long it is and what is renamed later change nothing. Told to, the set makes the folders that are missing; it
// removes them with the set unless it is committed, and keeps then only those that a file lies in. It removes a folder
// only while it is still the one that it made, and is empty.
#pragma once

#include "host/Pipeline.h"

namespace Platform
{
class TemporaryFile;
}

namespace PlatformHost
{

class NV_PLATFORM_API OutputFiles
{
public:
    enum class MissingFolders
    {
        Refuse,
        Make,
    };

    explicit OutputFiles(MissingFolders missing = MissingFolders::Refuse);
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;
    ~OutputFiles();

    // Answers the temporary file that stands for `file`, which is there until Commit or until the set is removed.
    // A file that is added again gets a new one. Throws Platform::PlacementError when there can be none, as beside a
    // missing folder, or in the place of a pipe, or for a name that is one of a folder ("out/", "out/.."); its Output
    // is the folder where that cannot be opened or made.
    const std::filesystem::path& Add(const std::filesystem::path& file);

    // The temporary file of a file that has been added. Throws std::out_of_range for one that has not.
    const std::filesystem::path& TemporaryFileOf(const std::filesystem::path& file) const;

    // The file at fault on failure is the one that could not be put in place, or the folder that could not be locked
    // for it; the others are then as they were, but where a move could not be taken back: the hidden file that keeps
    // what such a file held stays, and the reason names it. The result then says that the outputs are left changed, as
    // it does where a file system that neither exchanges nor links names has replaced one.
    PipelineResult Commit();

private:
    friend class Pipeline;

    std::shared_ptr<Platform::TemporaryFile> Hold(const std::filesystem::path& file);
    void Drop(const std::filesystem::path& file) noexcept;

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace PlatformHost
