#include "host/OutputFiles.h"

#include "opc/TemporaryFile.h"

#include <algorithm>
#include <vector>

using namespace Platform;

namespace PlatformHost
{

struct OutputFiles::State
{
    struct Entry
    {
        std::filesystem::path file;
        std::shared_ptr<TemporaryFile> temporary;
    };

    std::vector<Entry>::iterator Find(const std::filesystem::path& file)
    {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.file == file; });
    }

    std::vector<Entry> entries;
};

OutputFiles::OutputFiles() : m_state(std::make_unique<State>()) {}

OutputFiles::~OutputFiles() = default;

const std::filesystem::path& OutputFiles::Add(const std::filesystem::path& file)
{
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
    for (const State::Entry& entry : m_state->entries)
    {
        placements.push_back({*entry.temporary, entry.file});
    }
    try
    {
        TemporaryFile::MoveTogether(placements);
    }
    catch (const PlacementError& error)
    {
        return {error.Code(), error.Output(), error.what()};
    }
    m_state->entries.clear();
    return {};
}

std::shared_ptr<TemporaryFile> OutputFiles::Hold(const std::filesystem::path& file)
{
    auto temporary = std::make_shared<TemporaryFile>(file);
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
    if (const auto entry = m_state->Find(file); entry != m_state->entries.end())
    {
        m_state->entries.erase(entry);
    }
}

} // namespace PlatformHost
