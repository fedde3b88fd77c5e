// The base of a filter that reads a stream and writes a stream. The derived filter supplies StartOperation_throws.
#pragma once

#include "filters/MsRenderFilterBase.h"
#include "pipeline/PrintStreams.h"

#include <array>

class NV_FILTER_UTILITIES_API StreamFilterBase : public MsRenderFilterBase
{
public:
    StreamFilterBase();
    ~StreamFilterBase() override;

protected:
    void InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator) override;
    void CloseWriter() override;
    HRESULT OnInitializeFilter() override;

    // Null before InitializeFilter; the writer also after the run.
    CComPtr<IPrintReadStream> GetReadStream() const { return CComQIPtr<IPrintReadStream>(m_reader); }
    CComPtr<IPrintWriteStream> GetWriteStream() const { return CComQIPtr<IPrintWriteStream>(m_writer); }

    // For a derived filter's own use. What it keeps here is released before the reader and the writer.
    std::array<CComPtr<IUnknown>, 3>& GetFurtherInterfaces() { return m_furtherInterfaces; }

private:
    CComPtr<IUnknown> m_reader;
    CComPtr<IUnknown> m_writer;
    std::array<CComPtr<IUnknown>, 3> m_furtherInterfaces;
};
