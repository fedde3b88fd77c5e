/*
 * Reads a package's structure once and indexes its documents and pages by name. As relationships
 * are read, it notes the parts that they lead to, and XpsOutput later uses this to tell which
 * parts nothing relates to. Resources go through a small cache, since pages tend to share them.
 */
#include "pipeline/XpsInput.h"

#include "opc/PackageError.h"

namespace Platform
{
namespace
{

// 16 << 20 is 16,777,216 bytes. It bounds both a single cached part and the cache as a whole.
constexpr std::size_t kMaxCacheSize = 16 << 20;

template <typename Entry>
const Entry* Find(const std::map<PartName, const Entry*>& entries, const PartName& name)
{
    const auto entry = entries.find(name);
    return entry == entries.end() ? nullptr : entry->second;
}

} // namespace

XpsInput::XpsInput(JobControl& job, const std::filesystem::path& file)
    : m_job(&job), m_package(file), m_structure(ReadXpsStructure(m_package))
{
    for (const XpsDocumentEntry& document : m_structure.documents)
    {
        // The maps point into m_structure, so its documents and pages must not be changed or moved
        // after this.
        m_documents.emplace(document.name, &document);
        for (const XpsPageEntry& page : document.pages)
        {
            m_pages.emplace(page.name, &page);
        }
    }
    if (m_pages.empty())
    {
        throw PackageError(kInvalidXpsStructure, "the job has no pages");
    }
}

const XpsDocumentEntry* XpsInput::FindDocument(const PartName& name) const
{
    return Find(m_documents, name);
}

const XpsPageEntry* XpsInput::FindPage(const PartName& name) const
{
    return Find(m_pages, name);
}

bool XpsInput::IsStructural(const PartName& name) const
{
    return name == m_structure.sequence || FindDocument(name) || FindPage(name);
}

Relationships XpsInput::ReadRelationships(const PartName& source)
{
    Relationships relationships = m_package.RelationshipsOf(source);
    for (const Relationships::Entry& entry : relationships.Entries())
    {
        // A missing target is skipped unless it is a ticket or a required resource; for those
        // StoredName is asked even if the package lacks the part.
        const bool isNeeded = entry.type == Dialect().printTicket || entry.type == Dialect().requiredResource;
        if (entry.part && (isNeeded || m_package.Contains(*entry.part)))
        {
            m_related.insert(m_package.StoredName(*entry.part));
        }
    }
    return relationships;
}

std::vector<BYTE> XpsInput::ReadResource(const PartName& name, std::uint64_t maxSize)
{
    if (const auto cached = m_cache.find(name); cached != m_cache.end())
    {
        return cached->second;
    }

    std::vector<BYTE> content = m_package.Read(name, maxSize);
    if (content.size() <= kMaxCacheSize)
    {
        // The cache is emptied as a whole rather than entry by entry. With 12 MiB held, a part of
        // 6 MiB would make 18, so the cache is cleared and then holds 6. A part of 20 MiB is
        // returned uncached and displaces nothing.
        if (m_cacheSize + content.size() > kMaxCacheSize)
        {
            m_cache.clear();
            m_cacheSize = 0;
        }
        m_cache.emplace(name, content);
        m_cacheSize += content.size();
    }
    return content;
}

} // namespace Platform
