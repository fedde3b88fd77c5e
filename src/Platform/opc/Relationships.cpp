#include "opc/Relationships.h"

#include "opc/PackageText.h"

#include <algorithm>
#include <set>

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
    const Xml::DocumentPtr document = ParsePart(source.RelationshipsPart().Text(), markup, kNamespace, kRoot);
    for (const xmlNode* element : ChildrenNamed(*xmlDocGetRootElement(document.get()), "Relationship"))
    {
        Entry& entry = m_entries.emplace_back();
        entry.id = Xml::Attribute(*element, "Id").value_or("");
        entry.type = Xml::Attribute(*element, "Type").value_or("");
        entry.target = Xml::Attribute(*element, "Target").value_or("");
        entry.isExternal = Xml::Attribute(*element, "TargetMode") == kExternal;
        entry.part = entry.isExternal ? std::nullopt : source.Resolve(entry.target);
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
    if (std::none_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& entry) { return entry.part == target && entry.type == type; }))
    {
        m_entries.push_back({UnusedId(), std::string(type), target.Text(), false, target});
        m_isModified = true;
    }
}

void Relationships::Remove(std::string_view type)
{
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

std::string Relationships::UnusedId() const
{
    std::set<std::string_view> used;
    for (const Entry& entry : m_entries)
    {
        used.insert(entry.id);
    }
    for (std::size_t number = m_entries.size();; ++number)
    {
        std::string id = "R" + std::to_string(number);
        if (!used.contains(id))
        {
            return id;
        }
    }
}

} // namespace Platform
