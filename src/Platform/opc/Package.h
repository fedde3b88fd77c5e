// A package on disk, open for reading. Opening reads only the directory and the content types; parts are read on
// demand.
//
// Every failure is a PackageError. docs/packages.md lists what is accepted, and the limits.
// The file stays open, so the package can still be read after a PackageWriter has replaced it.
#pragma once

#include "opc/Relationships.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Platform
{

constexpr std::uint64_t kMaxPartSize = 256 << 20;
constexpr std::uint64_t kMaxStructurePartSize = 16 << 20;       // XML that is parsed whole, other than a page
constexpr std::uint64_t kMaxTicketSize = kMaxStructurePartSize; // also what a filter may put into a job as its ticket

class ZipReader;

class NV_PLATFORM_API Package
{
public:
    explicit Package(const std::filesystem::path& file);
    ~Package();

    // All parts in the order of the archive, without the relationships parts.
    const std::vector<PartName>& PartNames() const;

    bool Contains(const PartName& name) const;

    // The name as the package spells it. This and the next two throw for a part that is missing.
    const PartName& StoredName(const PartName& name) const;
    std::string ContentType(const PartName& name) const; // in lower case; empty when the package declares none
    std::vector<BYTE> Read(const PartName& name, std::uint64_t maxSize = kMaxPartSize) const;

    // Empty for a source without a relationships part. PartName() gives the package's own.
    Relationships RelationshipsOf(const PartName& source) const;

private:
    friend class PackageWriter;
    struct Directory;

    // The archive entry that holds the whole part; nothing for a part that is stored in pieces.
    std::optional<std::uint64_t> SingleEntryOf(const PartName& name) const;

    std::shared_ptr<ZipReader> m_archive;
    std::unique_ptr<Directory> m_directory;
};

} // namespace Platform
