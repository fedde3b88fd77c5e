// The base of a filter that reads XPS parts and writes a stream, such as a device's own language.
// It has the part loop of XpsFilterBase, but its hooks do nothing: they merge no ticket and write no byte.
#pragma once

#include "filters/XpsFilterBase.h"

class NV_FILTER_UTILITIES_API XpsInStreamOutFilterBase : public XpsFilterBase
{
public:
    XpsInStreamOutFilterBase();
    ~XpsInStreamOutFilterBase() override;

protected:
    void InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator) override;
    void CloseWriter() override;

    HRESULT OnXpsDocument(IXpsDocument*) override { return S_OK; }
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence*) override { return S_OK; }
    HRESULT OnFixedDocument(IFixedDocument*) override { return S_OK; }
    HRESULT OnFixedPage(IFixedPage*) override { return S_OK; }

    // Null before InitializeFilter and after the run.
    CComPtr<IPrintWriteStream> GetWriteStream() const { return CComQIPtr<IPrintWriteStream>(m_writeStream); }

private:
    CComPtr<IUnknown> m_writeStream;
};
