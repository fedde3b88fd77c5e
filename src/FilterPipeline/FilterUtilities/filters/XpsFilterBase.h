// The base of a filter that reads XPS parts and sends XPS parts on. It runs the loop over the job's parts; a derived
// filter overrides the hooks for the parts that it wants to look at or change.
//
// The XPS document, the sequence and the document are held back until the first page that the filter handles; of each
// kind, the last one to arrive is delivered then. A hook that fails ends the run with its HRESULT. A cancelled run
// ends like a finished one.
#pragma once

#include "filters/CFileResourceCache.h"
#include "filters/MsRenderFilterBase.h"
#include "pipeline/XpsParts.h"

class NV_FILTER_UTILITIES_API XpsFilterBase : public MsRenderFilterBase
{
public:
    XpsFilterBase();
    ~XpsFilterBase() override;

protected:
    void InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator) override;
    void CloseWriter() override;
    HRESULT OnInitializeFilter() override;
    void StartOperation_throws() override;

    // Each sends its part on. The sequence's and the document's first merge that part's ticket; a page's does not.
    virtual HRESULT OnXpsDocument(IXpsDocument* document);
    virtual HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence);
    virtual HRESULT OnFixedDocument(IFixedDocument* document);
    virtual HRESULT OnFixedPage(IFixedPage* page);

    // After the last part, unless the run failed. Its answer is ignored.
    virtual HRESULT OnFinalize();

    // Null outside a run, and in a filter that writes a stream.
    CComPtr<IXpsDocumentConsumer> GetConsumer() const { return CComQIPtr<IXpsDocumentConsumer>(m_writer); }
    CFileResourceCache& GetResourceCache() { return m_resourceCache; }

    // Inside a hook, the number of the current document and page in the job, from 1.
    DWORD GetFixedDocumentCount() const { return m_fixedDocumentCount; }
    DWORD GetFixedPageCount() const { return m_fixedPageCount; }

private:
    friend class XpsInStreamOutFilterBase;

    HRESULT HandlePart(IUnknown& part);
    HRESULT HandlePage(IFixedPage& page);
    HRESULT DeliverHeldParts();

    template <typename Part>
    HRESULT HoldOrDeliver(Part* part, CComPtr<Part>& held, HRESULT (XpsFilterBase::*hook)(Part*));

    CComPtr<IUnknown> m_reader;
    CComPtr<IUnknown> m_writer;
    CFileResourceCache m_resourceCache;
    DWORD m_fixedDocumentCount = 0;
    DWORD m_fixedPageCount = 0;
    bool m_isHolding = true;
    CComPtr<IXpsDocument> m_heldXpsDocument;
    CComPtr<IFixedDocumentSequence> m_heldSequence;
    CComPtr<IFixedDocument> m_heldDocument;
};
