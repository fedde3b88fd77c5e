// The failure to put a file in its place: which output, or which of its folders, could not take it, and why; and
// whether the outputs are still as they were.
#pragma once

#include "opc/PackageError.h"

#include <filesystem>

namespace Platform
{

class NV_PLATFORM_API PlacementError : public PackageError
{
public:
    PlacementError(const PackageError& error, std::filesystem::path output, bool leavesOutputsChanged = false)
        : PackageError(error), m_output(std::move(output)), m_leavesOutputsChanged(leavesOutputsChanged)
    {}

    const std::filesystem::path& Output() const { return m_output; }

    // An output is not as it was, for a move could not be taken back, or was one that no file system could take back
    // (host/OutputFiles.h). The reason names the hidden file that keeps what an output held, where there is one.
    bool LeavesOutputsChanged() const { return m_leavesOutputsChanged; }

private:
    std::filesystem::path m_output;
    bool m_leavesOutputsChanged;
};

} // namespace Platform
