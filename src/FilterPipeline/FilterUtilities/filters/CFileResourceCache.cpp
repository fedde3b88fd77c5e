#include "filters/CFileResourceCache.h"

#include <exception>

namespace
{

// A string that cannot be copied raises CAtlException, which is no standard exception and goes on to the caller.
template <typename Work>
HRESULT FailOnStandardException(Work&& work)
{
    try
    {
        return work();
    }
    catch (const std::exception&)
    {
        return E_FAIL;
    }
}

} // namespace

HRESULT CFileResourceCache::InitializeWithAnnotationResourcesEmbeddedByClient(IFixedPage* page,
                                                                              const CXString& uriPrefix)
{
    RETURN_HR_IF(E_POINTER, !page);
    m_isSeeded = true;

    return FailOnStandardException([&] {
        CComPtr<IXpsPartIterator> iterator;
        RETURN_IF_FAILED(page->GetXpsPartIterator(&iterator));
        while (!iterator->IsDone())
        {
            CComBSTR uri;
            CComPtr<IUnknown> part;
            RETURN_IF_FAILED(iterator->Current(&uri, &part));
            if (uri.View().starts_with(uriPrefix.View()))
            {
                RETURN_IF_FAILED(Remember(uri, uri, part));
            }
            RETURN_IF_FAILED(iterator->Next());
        }
        return S_OK;
    });
}

HRESULT CFileResourceCache::WriteResource(IXpsDocumentConsumer* consumer, IFixedPage* page, IResWriter* writer)
{
    RETURN_HR_IF(E_POINTER, !consumer || !page || !writer);

    return FailOnStandardException([&] {
        CComBSTR key;
        CComBSTR uri;
        RETURN_IF_FAILED(writer->GetKey(&key));
        RETURN_IF_FAILED(writer->GetPartURI(&uri));
        if (!IsInCache(key))
        {
            RETURN_IF_FAILED(CreatePart(*consumer, *writer, key, uri));
        }
        const Resource* resource = Find(key);
        return resource ? page->SetPagePart(resource->part) : S_OK;
    });
}

HRESULT CFileResourceCache::GetURI(BSTR key, BSTR* uri) const
{
    RETURN_HR_IF(E_POINTER, !uri);
    RETURN_HR_IF(E_INVALIDARG, IsEmpty(key));

    *uri = nullptr;
    const Resource* resource = Find(key);
    return resource && !IsEmpty(resource->uri) ? resource->uri.CopyTo(uri) : E_FAIL;
}

HRESULT CFileResourceCache::GetIPartBaseFromCache(BSTR key, IPartBase** part) const
{
    RETURN_HR_IF(E_POINTER, !part);
    RETURN_HR_IF(E_INVALIDARG, IsEmpty(key));

    *part = nullptr;
    const Resource* resource = Find(key);
    return resource ? resource->part.CopyTo(part) : E_FAIL;
}

BOOL CFileResourceCache::IsInCache(const wchar_t* key) const
{
    return m_resources.contains(CComBSTR(key));
}

HRESULT CFileResourceCache::CreatePart(IXpsDocumentConsumer& consumer, IResWriter& writer, const CComBSTR& key,
                                       const CComBSTR& uri)
{
    CComPtr<IUnknown> part;
    CComPtr<IPrintWriteStream> stream;
    RETURN_IF_FAILED(consumer.GetNewEmptyPart(uri, writer.GetPartIID(), reinterpret_cast<void**>(&part), &stream));

    const HRESULT written = writer.Write(part, stream);
    stream->Close();
    RETURN_IF_FAILED(written);
    return Remember(key, uri, part);
}

HRESULT CFileResourceCache::Remember(const CComBSTR& key, const CComBSTR& uri, const CComPtr<IUnknown>& object)
{
    CComPtr<IPartBase> part;
    RETURN_IF_FAILED(object.QueryInterface(&part));
    m_resources.insert_or_assign(key, Resource{uri, part});
    return S_OK;
}

const CFileResourceCache::Resource* CFileResourceCache::Find(BSTR key) const
{
    const auto entry = m_resources.find(CComBSTR(BstrView(key)));
    return entry == m_resources.end() ? nullptr : &entry->second;
}
