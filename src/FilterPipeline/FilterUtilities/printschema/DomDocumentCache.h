// Keeps DOM documents under a name, so that a merged ticket or a capabilities document is computed once per job.
//
// The cache stores a private copy and hands out a fresh copy on every hit: a caller may edit what it passed or what it
// got without changing what later callers get. Names are case-sensitive.
#pragma once

#include "Strings/CXString.h"
#include "com/CComPtr.h"
#include "foundation/Export.h"
#include "xml/XmlDom.h"

#include <map>

class NV_FILTER_UTILITIES_API DomDocumentCache
{
public:
    DomDocumentCache() = default;
    DomDocumentCache(const DomDocumentCache&) = default;
    DomDocumentCache& operator=(const DomDocumentCache&) = default;
    virtual ~DomDocumentCache();

    // The first document stored under a name stays; adding another still answers S_OK.
    HRESULT AddPrintSchemaDomToCache(const CXString& name, IXMLDOMDocument2* document);
    // Answers E_FAIL for a miss.
    HRESULT TryGetPrintSchemaDomFromCache(const CXString& name, IXMLDOMDocument2** document) const;
    HRESULT ClearCache();

private:
    std::map<CXString, CComPtr<IXMLDOMDocument2>> m_documents;
};
