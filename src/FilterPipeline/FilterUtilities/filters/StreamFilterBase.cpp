#include "filters/StreamFilterBase.h"

#include "LowLevelFacilities/Throw.h"

StreamFilterBase::StreamFilterBase() = default;
StreamFilterBase::~StreamFilterBase() = default;

void StreamFilterBase::InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator)
{
    THROW_IF_FAILED((RequestReaderAndWriter<IPrintReadStream, IPrintWriteStream>(*communicator, m_reader, m_writer)));
}

void StreamFilterBase::CloseWriter()
{
    if (const CComPtr<IPrintWriteStream> writer = GetWriteStream())
    {
        writer->Close();
    }
    m_writer.Release();
}

HRESULT StreamFilterBase::OnInitializeFilter()
{
    return S_OK;
}
