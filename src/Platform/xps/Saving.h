// Writes the object model to a package. Internal to the platform.
#pragma once

#include <filesystem>

namespace Platform::Xps
{

class Sequence;

// Writes what is new or changed, and copies the rest from the package that the sequence was read from.
void Save(const Sequence& sequence, const std::filesystem::path& file);

} // namespace Platform::Xps
