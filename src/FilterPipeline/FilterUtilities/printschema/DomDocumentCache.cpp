/*
 * Keeps the documents in a map of COM pointers that adding fills, lookups leave unchanged and
 * clearing empties. A null argument or a failed copy is answered as an HRESULT.
 */
#include "printschema/DomDocumentCache.h"

#include "printschema/PrintSchemaXmlDocument.h"

DomDocumentCache::~DomDocumentCache() = default;

HRESULT DomDocumentCache::AddPrintSchemaDomToCache(const CXString& name, IXMLDOMDocument2* document)
{
    RETURN_HR_IF(E_INVALIDARG, !document);

    CComPtr<IXMLDOMDocument2> copy;
    RETURN_IF_FAILED(CreateCopyOfIXMLDOMDocument(document, &copy));
    // The copy is complete before the map is touched, so a failed copy leaves no entry behind.
    m_documents.try_emplace(name, std::move(copy));
    return S_OK;
}

HRESULT DomDocumentCache::TryGetPrintSchemaDomFromCache(const CXString& name, IXMLDOMDocument2** document) const
{
    RETURN_HR_IF(E_INVALIDARG, !document);
    *document = nullptr;

    const auto entry = m_documents.find(name);
    return entry == m_documents.end() ? E_FAIL : CreateCopyOfIXMLDOMDocument(entry->second, document);
}

HRESULT DomDocumentCache::ClearCache()
{
    m_documents.clear();
    return S_OK;
}
