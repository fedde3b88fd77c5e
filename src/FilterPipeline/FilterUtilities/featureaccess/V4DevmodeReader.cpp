#include "featureaccess/V4DevmodeReader.h"

#include "System/PrintJob.h"
#include "tickets/PrintTicketProvider.h"

namespace
{

constexpr DWORD kSchemaVersion = 1;
constexpr DWORD kJobInfoWithDevmode = 2;

HRESULT ConvertIntoNewDom(HPTPROVIDER provider, const DEVMODEW* devmode, CComPtr<IXMLDOMDocument>& dom)
{
    CComPtr<IStream> stream;
    RETURN_IF_FAILED(dom.CoCreateInstance(CLSID_DOMDocument60));
    RETURN_IF_FAILED(dom.QueryInterface(&stream));
    RETURN_IF_FAILED(PTConvertDevModeToPrintTicket(provider, V4DevmodeReader::GetDevmodeSize(devmode), devmode,
                                                   kPTJobScope, stream));
    return stream->Seek({}, STREAM_SEEK_SET, nullptr);
}

} // namespace

V4DevmodeReader::V4DevmodeReader(const CXString& printerName, const DEVMODEW* devmode,
                                 const IAttributeBytesDebugDisplayHelper& displayHelper)
{
    Init(printerName, devmode, displayHelper);
}

V4DevmodeReader::V4DevmodeReader(const CXString& printerName, HANDLE printer, DWORD jobId,
                                 const IAttributeBytesDebugDisplayHelper& displayHelper)
{
    Init(printerName, printer, jobId, displayHelper);
}

bool V4DevmodeReader::Init(const CXString& printerName, const DEVMODEW* devmode,
                           const IAttributeBytesDebugDisplayHelper& displayHelper)
{
    m_initialized = false;
    m_attributeBytes.reset();
    m_ticket.reset();
    m_dom.Release();

    // `devmode` may be the copy that this reader handed out.
    const ByteBuffer previousCopy = std::exchange(m_devmode, {});

    if (FAILED(m_apartment.TryInitializeCom(COINIT_APARTMENTTHREADED, false)) ||
        FAILED(ConvertDevmodeToPrintTicketInXmlDom(printerName, devmode)))
    {
        return false;
    }
    m_ticket = std::make_unique<PrintTicketXmlDocument>(CComQIPtr<IXMLDOMDocument2>(m_dom));
    m_attributeBytes = std::make_unique<PrintTicketAttributeBytesReaderWriter>(m_ticket.get(), displayHelper, false);
    m_initialized = true;
    return true;
}

bool V4DevmodeReader::Init(const CXString& printerName, HANDLE printer, DWORD jobId,
                           const IAttributeBytesDebugDisplayHelper& displayHelper)
{
    PrintJob job;
    const JOB_INFO_2W* information = job.GetJobInfo(printer, jobId, kJobInfoWithDevmode, false);
    return information && information->pDevMode && Init(printerName, information->pDevMode, displayHelper);
}

const DEVMODEW* V4DevmodeReader::GetConstPtrToDevmode() const
{
    return m_initialized ? reinterpret_cast<const DEVMODEW*>(m_devmode.data()) : nullptr;
}

const PrintTicketAttributeBytesReaderWriter* V4DevmodeReader::GetConstPtrToAttributeBytesReaderWriter() const
{
    return m_initialized ? m_attributeBytes.get() : nullptr;
}

DWORD V4DevmodeReader::GetDevmodeSize(const DEVMODEW* devmode)
{
    return devmode && devmode->dmSize != 0 ? DWORD{devmode->dmSize} + devmode->dmDriverExtra : 0;
}

DWORD V4DevmodeReader::GetDevmodeSizeNoAssert(const DEVMODEW* devmode)
{
    return GetDevmodeSize(devmode);
}

HRESULT V4DevmodeReader::ConvertDevmodeToPrintTicketInXmlDom(const CXString& printerName, const DEVMODEW* devmode)
{
    const DWORD size = GetDevmodeSize(devmode);
    RETURN_HR_IF(E_INVALIDARG, size == 0);
    m_devmode = ByteBuffer(std::span(reinterpret_cast<const BYTE*>(devmode), size));

    HPTPROVIDER provider = nullptr;
    RETURN_IF_FAILED(PTOpenProvider(printerName.GetString(), kSchemaVersion, &provider));
    const HRESULT converted = ConvertIntoNewDom(provider, devmode, m_dom);
    const HRESULT closed = PTCloseProvider(provider);
    return FAILED(converted) ? converted : closed;
}
