#include "annotations/CResourceCopier.h"

#include "com/CComPtr.h"

HRESULT CResourceCopier::CopyPageResources(const IFixedPage* source, IFixedPage* target)
{
    RETURN_HR_IF(E_POINTER, !source || !target);

    // COM methods are never const, although this one leaves the page as it is.
    CComPtr<IXpsPartIterator> iterator;
    RETURN_IF_FAILED(const_cast<IFixedPage*>(source)->GetXpsPartIterator(&iterator));

    iterator->Reset();
    while (!iterator->IsDone())
    {
        CComBSTR uri;
        CComPtr<IUnknown> part;
        RETURN_IF_FAILED(iterator->Current(&uri, &part));
        RETURN_IF_FAILED(target->SetPagePart(part));
        RETURN_IF_FAILED(iterator->Next());
    }
    return S_OK;
}
