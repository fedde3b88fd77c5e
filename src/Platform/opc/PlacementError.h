// The failure to put a file in its place: which output, or which of its folders, could not take it, and why.
#pragma once

#include "opc/PackageError.h"

#include <filesystem>

namespace Platform
{

class NV_PLATFORM_API PlacementError : public PackageError
{
public:
    PlacementError(const PackageError& error, std::filesystem::path output)
        : PackageError(error), m_output(std::move(output))
    {}

    const std::filesystem::path& Output() const { return m_output; }

private:
    std::filesystem::path m_output;
};

} // namespace Platform
