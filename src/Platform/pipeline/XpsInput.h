// The package that one filter reads. The parts handed to the filter keep it alive.
#pragma once

#include "opc/XpsStructure.h"
#include "pipeline/JobControl.h"

#include <map>
#include <set>

namespace Platform
{

class XpsInput
{
public:
    XpsInput(JobControl& job, const std::filesystem::path& file);

    JobControl& Job() const { return *m_job; }
    const Package& Parts() const { return m_package; }
    const XpsStructure& Structure() const { return m_structure; }
    const XpsDialect& Dialect() const { return m_structure.dialect; }

    // Null when the input has no document or page of that name.
    const XpsDocumentEntry* FindDocument(const PartName& name) const;
    const XpsPageEntry* FindPage(const PartName& name) const;

    // Whether this is the sequence, a document or a page: those reach the output only by being sent.
    bool IsStructural(const PartName& name) const;

    // The relationships of a part that is handed to the filter. Its ticket and its resources must exist.
    Relationships ReadRelationships(const PartName& source);

    // Pages share their fonts and pictures, so some of what was read lately is kept.
    std::vector<BYTE> ReadResource(const PartName& name, std::uint64_t maxSize);

    // Whether a relationship read so far leads to the part.
    bool IsRelated(const PartName& name) const { return m_related.contains(name); }

private:
    CComPtr<JobControl> m_job;
    Package m_package;
    XpsStructure m_structure;
    std::map<PartName, const XpsDocumentEntry*> m_documents;
    std::map<PartName, const XpsPageEntry*> m_pages;
    std::set<PartName> m_related;
    std::map<PartName, std::vector<BYTE>> m_cache;
    std::size_t m_cacheSize = 0;
};

} // namespace Platform
