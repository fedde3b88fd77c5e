#include "filters/XpsInStreamOutFilterBase.h"

#include "LowLevelFacilities/Throw.h"

XpsInStreamOutFilterBase::XpsInStreamOutFilterBase() = default;
XpsInStreamOutFilterBase::~XpsInStreamOutFilterBase() = default;

void XpsInStreamOutFilterBase::InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator)
{
    THROW_IF_FAILED(
        (RequestReaderAndWriter<IXpsDocumentProvider, IPrintWriteStream>(*communicator, m_reader, m_writeStream)));
}

void XpsInStreamOutFilterBase::CloseWriter()
{
    if (const CComPtr<IPrintWriteStream> stream = GetWriteStream())
    {
        stream->Close();
    }
    m_writeStream.Release();
}
