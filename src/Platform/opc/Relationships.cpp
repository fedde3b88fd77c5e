/*
 * Turns the markup of a relationships part into a list of entries, answers lookups by type from
 * it, and writes it back as markup. Entries keep their order and their target as written, beside
 * the part that it resolves to. Lookups scan the list; adding goes through an index built from it,
 * which has to be dropped when entries are removed.
 */
#include "opc/Relationships.h"

#include "opc/Package.h"
#include "opc/PackageError.h"
#include "opc/PackageText.h"

#include <algorithm>

namespace Platform
{
namespace
{

constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kRoot = "Relationships";
constexpr std::string_view kExternal = "External";

} // namespace

Relationships::Relationships(const PartName& source, std::span<const BYTE> markup)
{
    const PartName name = source.RelationshipsPart();
    const Xml::DocumentPtr document = ParsePart(name.Text(), markup, kNamespace, kRoot);

    // A short relative target takes on the whole length of the source's folder.
    std::uint64_t resolvedSize = 0;
    // The sum is checked after each entry, so that many short targets in a deep folder stop early:
    // 1,000 targets "a" in a folder of 500 bytes come to over 500,000 bytes.
    for (const xmlNode* element : ChildrenNamed(*xmlDocGetRootElement(document.get()), "Relationship"))
    {
        Entry& entry = m_entries.emplace_back();
        entry.id = Xml::Attribute(*element, "Id").value_or("");
        entry.type = Xml::Attribute(*element, "Type").value_or("");
        entry.target = Xml::Attribute(*element, "Target").value_or("");
        entry.isExternal = Xml::Attribute(*element, "TargetMode") == kExternal;
        // A malformed target leaves the part empty but keeps the entry, so that Markup still
        // writes it.
        entry.part = entry.isExternal ? std::nullopt : source.Resolve(entry.target);

        resolvedSize += entry.part ? entry.part->Text().size() : 0;
        if (resolvedSize > kMaxStructurePartSize)
        {
            throw PartTooLarge(name.Text() + ", with its targets written out,", kMaxStructurePartSize);
        }
    }
}

std::vector<PartName> Relationships::Targets(std::string_view type) const
{
    std::vector<PartName> targets;
    for (const Entry& entry : m_entries)
    {
        if (entry.type == type && entry.part)
        {
            targets.push_back(*entry.part);
        }
    }
    return targets;
}

std::optional<PartName> Relationships::FirstTarget(std::string_view type) const
{
    const auto first = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.type == type && entry.part; });
    return first == m_entries.end() ? std::nullopt : first->part;
}

void Relationships::Add(std::string_view type, const PartName& target)
{
    Index& index = m_index ? *m_index : m_index.emplace(m_entries);
    // Part names compare without regard to ASCII case or percent-encoding, so a target spelt
    // otherwise counts as the same link.
    if (!index.links.contains({std::string(type), target}))
    {
        m_entries.push_back({index.TakeUnusedId(), std::string(type), target.Uri(), false, target});
        index.links.emplace(type, target);
        m_isModified = true;
    }
}

void Relationships::Remove(std::string_view type)
{
    // A stale index would still hold the removed links, and Add would then skip them as present.
    m_index.reset();
    m_isModified |= std::erase_if(m_entries, [&](const Entry& entry) { return entry.type == type; }) > 0;
}

std::vector<BYTE> Relationships::Markup() const
{
    std::string children;
    for (const Entry& entry : m_entries)
    {
        children += "<Relationship" + AttributeMarkup("Id", entry.id) + AttributeMarkup("Type", entry.type) +
                    AttributeMarkup("Target", entry.target) +
                    AttributeMarkup("TargetMode", entry.isExternal ? kExternal : "") + "/>";
    }
    return PartMarkup(kNamespace, kRoot, children);
}

Relationships::Index::Index(const std::vector<Entry>& entries) : nextNumber(entries.size())
{
    for (const Entry& entry : entries)
    {
        ids.insert(entry.id);
        if (entry.part)
        {
            // External and malformed targets give no link, but their ids above still count as
            // taken.
            links.emplace(entry.type, *entry.part);
        }
    }
}

std::string Relationships::Index::TakeUnusedId()
{
    for (;;)
    {
        // The number only rises, so an id handed out needs no entry in the set. With "R1" and "R2"
        // read, counting starts at 2, "R2" is taken, and "R3" is the answer.
        std::string id = "R" + std::to_string(nextNumber++);
        if (!ids.contains(id))
        {
            return id;
        }
    }
}

} // namespace Platform
