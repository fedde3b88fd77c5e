// The skeleton of an XPS package: its sequence, the documents of the sequence and the pages of each document.
//
// Reading it parses no page. A package that is not XPS, refers to a part that is missing or of the wrong kind, or uses
// one part twice is refused with a PackageError. All names are spelt as the package stores them.
#pragma once

#include "opc/Package.h"
#include "opc/XpsNames.h"

namespace Platform
{

constexpr HRESULT kInvalidXpsStructure = HRESULT(0x80520108);

// One PageContent element of a document.
struct XpsPageEntry
{
    PartName name;
    std::string width = {}; // advisory, as written; may be empty
    std::string height = {};
    std::vector<std::string> linkTargets = {};

    bool operator==(const XpsPageEntry&) const = default;
};

struct XpsDocumentEntry
{
    PartName name;
    std::vector<XpsPageEntry> pages = {};
};

struct XpsStructure
{
    XpsDialect dialect = kXps;
    PartName sequence;
    std::vector<XpsDocumentEntry> documents;
};

NV_PLATFORM_API XpsStructure ReadXpsStructure(const Package& package);

NV_PLATFORM_API std::vector<BYTE> SequenceMarkup(const XpsDialect& dialect, const std::vector<PartName>& documents);
NV_PLATFORM_API std::vector<BYTE> DocumentMarkup(const XpsDialect& dialect, const std::vector<XpsPageEntry>& pages);

} // namespace Platform
