// Writes a package: add or copy its parts in any order, then Commit.
//
// The file appears whole or not at all: until Commit has succeeded, one that exists stays as it was, also when it is
// the package being copied from. New content waits in an unnamed file beside it, not in memory; Commit writes the
// archive under the file's name with a random ending, and renames it into place.
// A second part under a name already written is refused with OPC_E_DUPLICATE_PART. A stop signal (host/StopSignals.h)
// fails the part that is added or copied next, or Commit, with E_ABORT. Every failure is a PackageError.
#pragma once

#include "opc/Package.h"

#include <set>

namespace Platform
{

class NV_PLATFORM_API PackageWriter
{
public:
    explicit PackageWriter(const std::filesystem::path& file);
    ~PackageWriter();

    bool Contains(const PartName& name) const;

    void Add(const PartName& name, std::string_view contentType, std::span<const BYTE> content);

    // Writes the relationships part of `source`, unless there are no relationships. PartName() means the package.
    void AddRelationships(const PartName& source, const Relationships& relationships);

    // Copies one part as it is, without compressing it again and without its relationships.
    void Copy(const Package& package, const PartName& name);

    // Copies the relationships part of `source` as it is, if there is one.
    void CopyRelationships(const Package& package, const PartName& source);

    // Copies every part and relationships part whose name has not been written, but for the parts to leave out and
    // their relationships.
    void CopyRemaining(const Package& package, const std::set<PartName>& leftOut = {});

    // The content of a part that was given to Add.
    std::vector<BYTE> ReadBack(const PartName& name) const;

    void Commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Platform
