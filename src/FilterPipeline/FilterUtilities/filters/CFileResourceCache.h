// Writes each shared resource of a job once, and makes every page that uses it refer to that one part.
// Keys are the caller's, and case counts. A cache belongs to one filter; a copy shares the parts.
#pragma once

#include "Strings/CXString.h"
#include "com/CComPtr.h"
#include "foundation/Export.h"
#include "pipeline/XpsParts.h"

#include <map>

// A resource that the caller wants written. The cache frees the strings that it gets.
class NV_FILTER_UTILITIES_API IResWriter
{
public:
    virtual ~IResWriter() = default;

    // `part` is the new part, as the interface that GetPartIID names. The cache closes the stream.
    virtual HRESULT Write(void* part, IPrintWriteStream* stream) = 0;
    virtual HRESULT GetKey(BSTR* key) = 0;
    virtual HRESULT GetPartURI(BSTR* uri) = 0;
    virtual REFIID GetPartIID() = 0;
};

class NV_FILTER_UTILITIES_API CFileResourceCache
{
public:
    CFileResourceCache() = default;
    CFileResourceCache(const CFileResourceCache&) = default;
    CFileResourceCache& operator=(const CFileResourceCache&) = default;
    virtual ~CFileResourceCache() = default;

    // Caches the page's resources whose URI starts with the prefix, each with its URI as the key.
    HRESULT InitializeWithAnnotationResourcesEmbeddedByClient(IFixedPage* page, const CXString& uriPrefix);
    bool IsSeeded() const { return m_isSeeded; }

    // Writes the resource if its key is new, and adds it to the page in any case.
    HRESULT WriteResource(IXpsDocumentConsumer* consumer, IFixedPage* page, IResWriter* writer);

    // The caller frees the URI and releases the part. An unknown key answers E_FAIL.
    HRESULT GetURI(BSTR key, BSTR* uri) const;
    HRESULT GetIPartBaseFromCache(BSTR key, IPartBase** part) const;

protected:
    BOOL IsInCache(const wchar_t* key) const;

private:
    struct Resource
    {
        CComBSTR uri;
        CComPtr<IPartBase> part;
    };

    HRESULT CreatePart(IXpsDocumentConsumer& consumer, IResWriter& writer, const CComBSTR& key, const CComBSTR& uri);
    HRESULT Remember(const CComBSTR& key, const CComBSTR& uri, const CComPtr<IUnknown>& object);
    const Resource* Find(BSTR key) const;

    std::map<CComBSTR, Resource> m_resources;
    bool m_isSeeded = false;
};
