/*
 * Gathers output in temporary files and moves them all to their final paths in one step. Add and
 * Hold make the temporary file in the output's folder and enter it under the path as given; Commit
 * moves what is entered and empties the list once the move has succeeded. Paths are compared as
 * they are spelt, so a lookup must use the spelling that was added. Folders are shared between
 * entries, and those made along the way are tracked so that Commit can keep the ones that hold an
 * output.
 */
#include "host/OutputFiles.h"

#include "opc/TemporaryFile.h"

#include <algorithm>
#include <vector>

using namespace Platform;

namespace PlatformHost
{

struct OutputFiles::State
{
    explicit State(MissingFolders whenMissing) : missing(whenMissing) {}

    // One folder for the files that lie in one. A folder that is spelt as one opened before is that one, also where its
    // path has come to name another since, unless it has been removed.
    std::shared_ptr<OutputFolder> FolderOf(const std::filesystem::path& file)
    {
        const auto spelt = std::find_if(folders.begin(), folders.end(), [&](const auto& other) {
            return other->Spelling() == file.parent_path() && !other->IsRemoved();
        });
        if (spelt != folders.end())
        {
            return *spelt;
        }
        std::shared_ptr<OutputFolder> folder =
            OutputFolder::OfFile(file, missing == MissingFolders::Make ? &made : nullptr);
        // Two spellings can lead to one folder. The one just opened is then dropped in favour of
        // the known one with the same identity, so that the files in it share a single object.
        const auto known = std::find_if(folders.begin(), folders.end(),
                                        [&](const auto& other) { return other->Identity() == folder->Identity(); });
        return known == folders.end() ? folders.emplace_back(std::move(folder)) : *known;
    }

    // A folder that another program made, and removed after this one had found it, is made again.
    std::shared_ptr<TemporaryFile> MakeTemporaryFile(const std::filesystem::path& file)
    {
        constexpr int kAttempts = 10;
        // Ends only by a return or a throw. With Refuse the first failure is final; with Make
        // there are up to ten attempts, and a new one only if the folder has meanwhile been
        // removed. FolderOf skips a removed folder, so the next attempt opens it afresh.
        for (int attempt = 1;; ++attempt)
        {
            const std::shared_ptr<OutputFolder> folder = FolderOf(file);
            try
            {
                return std::make_shared<TemporaryFile>(folder, file.filename().string());
            }
            catch (const PackageError& error)
            {
                if (missing == MissingFolders::Refuse || attempt == kAttempts || !folder->IsRemoved())
                {
                    throw PlacementError(error, file);
                }
            }
        }
    }

    struct Entry
    {
        std::filesystem::path file;
        std::shared_ptr<TemporaryFile> temporary;
    };

    std::vector<Entry>::iterator Find(const std::filesystem::path& file)
    {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.file == file; });
    }

    // The order of these members counts. They are destroyed from the last to the first: the
    // entries, then the folders, then the record of made folders.
    const MissingFolders missing;
    MadeFolders made; // which goes after the files in them
    std::vector<std::shared_ptr<OutputFolder>> folders;
    std::vector<Entry> entries;
};

OutputFiles::OutputFiles(MissingFolders missing) : m_state(std::make_unique<State>(missing)) {}

OutputFiles::~OutputFiles() = default;

const std::filesystem::path& OutputFiles::Add(const std::filesystem::path& file)
{
    // The entry shares ownership of the temporary file, which keeps it alive after Hold's pointer
    // is gone. Adding the same path again, Drop and a successful Commit each end that share.
    return Hold(file)->Path();
}

const std::filesystem::path& OutputFiles::TemporaryFileOf(const std::filesystem::path& file) const
{
    const auto entry = m_state->Find(file);
    if (entry == m_state->entries.end())
    {
        throw std::out_of_range(file.string() + " is not one of the output files");
    }
    return entry->temporary->Path();
}

PipelineResult OutputFiles::Commit()
{
    std::vector<TemporaryFile::Placement> placements;
    std::vector<const OutputFolder*> holding;
    for (const State::Entry& entry : m_state->entries)
    {
        placements.push_back({*entry.temporary, entry.file});
        holding.push_back(&entry.temporary->Folder());
    }
    try
    {
        TemporaryFile::MoveTogether(placements);
    }
    catch (const PlacementError& error)
    {
        // A failed placement becomes a result, and the entries stay listed. Other exceptions pass
        // through to the caller.
        return {error.Code(), error.Output(), error.what(), false, error.LeavesOutputsChanged()};
    }
    m_state->made.KeepThoseHolding(holding);
    m_state->entries.clear();
    return {};
}

std::shared_ptr<TemporaryFile> OutputFiles::Hold(const std::filesystem::path& file)
{
    // Made before the list is touched, so if this throws, an earlier entry for the same path is
    // still there. Otherwise the new file takes its place, and no path is listed twice.
    auto temporary = m_state->MakeTemporaryFile(file);
    if (const auto entry = m_state->Find(file); entry != m_state->entries.end())
    {
        entry->temporary = temporary;
    }
    else
    {
        m_state->entries.push_back({file, temporary});
    }
    return temporary;
}

void OutputFiles::Drop(const std::filesystem::path& file) noexcept
{
    // Gives up only the list's share of the file; whoever else got the pointer from Hold still has
    // it. A path that is not listed changes nothing.
    if (const auto entry = m_state->Find(file); entry != m_state->entries.end())
    {
        m_state->entries.erase(entry);
    }
}

} // namespace PlatformHost
