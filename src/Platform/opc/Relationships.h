// The relationships from one part, or from the package, to other parts, and their markup.
#pragma once

#include "opc/PartName.h"

#include <set>
#include <span>
#include <vector>

namespace Platform
{

class NV_PLATFORM_API Relationships
{
public:
    struct Entry
    {
        std::string id;
        std::string type;
        std::string target; // as written
        bool isExternal = false;
        std::optional<PartName> part; // the resolved target, unless it is external or malformed
    };

    Relationships() = default;

    // Parses the relationships part of `source`. Throws PackageError.
    Relationships(const PartName& source, std::span<const BYTE> markup);

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::vector<PartName> Targets(std::string_view type) const;
    std::optional<PartName> FirstTarget(std::string_view type) const;

    // Adds a relationship under a fresh id, unless the same one is there already.
    void Add(std::string_view type, const PartName& target);
    void Remove(std::string_view type);

    // Whether Add or Remove has changed anything.
    bool IsModified() const { return m_isModified; }

    std::vector<BYTE> Markup() const;

private:
    // What Add looks up. Most relationships are only read, so the first Add makes it.
    struct Index
    {
        explicit Index(const std::vector<Entry>& entries);
        std::string TakeUnusedId();

        std::set<std::pair<std::string, PartName>> links;
        std::set<std::string> ids;
        std::size_t nextNumber;
    };

    std::vector<Entry> m_entries;
    std::optional<Index> m_index;
    bool m_isModified = false;
};

} // namespace Platform
