#include "filters/MsRenderFilterBase.h"

#include "Device/NoravDriverPropertyBag.h"
#include "LowLevelFacilities/Throw.h"
#include "System/OperatingSystem.h"
#include "System/Printer.h"
#include "featureaccess/NativeComPrinterPropertyBagAccess.h"
#include "filters/PrintTicketManager.h"
#include "foundation/MsFilterTypes.h"
#include "kernel/Files.h"
#include "kernel/Handles.h"
#include "pipeline/PrintStreams.h"

namespace
{

constexpr wchar_t kTemporaryCopyProperty[] = L"XPS_FP_FILESPEC_FOR_TEMP_COPY_OF_PRINT_READY_FILE_PASSED_IN_XPS_WRAPPER";
constexpr DWORD kPrinterInfoLevel = 2;

// A property of another type counts as a failed read.
HRESULT ReadProperty(IPrintPipelinePropertyBag& bag, const wchar_t* name, VARTYPE type, MsSafeVariant& value)
{
    VariantClear(&value);
    RETURN_IF_FAILED(bag.GetProperty(name, &value));
    return value.vt == type ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT OpenDefaultTicket(IPrintPipelinePropertyBag& bag, IPrintReadStream** ticket)
{
    MsSafeVariant value;
    RETURN_IF_FAILED(ReadProperty(bag, XPS_FP_USER_PRINT_TICKET, VT_UNKNOWN, value));

    CComPtr<IPrintReadStreamFactory> factory;
    RETURN_IF_FAILED(CComPtr<IUnknown>(value.punkVal).QueryInterface(&factory));
    return factory->GetStream(ticket);
}

MsRenderFilterBase::OuputDestinationEnum DestinationOfPort(const CXString& port)
{
    if (port.CompareNoCase(L"FILE:") == 0)
    {
        return MsRenderFilterBase::OUTPUT_DEST_FILE_PORT;
    }
    if (port.CompareNoCase(L"nul:") == 0)
    {
        return MsRenderFilterBase::OUTPUT_DEST_NUL;
    }
    const bool hasDriveLetter = port.GetLength() > 1 && port[1] == L':';
    return hasDriveLetter ? MsRenderFilterBase::OUTPUT_DEST_PATH_PORT : MsRenderFilterBase::OUTPUT_DEST_PORT;
}

} // namespace

MsRenderFilterBase::MsRenderFilterBase()
    : CUnknown(IID_IPrintPipelineFilter), m_printerHandle(INVALID_HANDLE_VALUE),
      m_userSecurityToken(INVALID_HANDLE_VALUE), m_liveness(std::make_unique<FilterLiveness>())
{}

MsRenderFilterBase::~MsRenderFilterBase() = default;

HRESULT MsRenderFilterBase::InitializeFilter(IInterFilterCommunicator* communicator,
                                             IPrintPipelinePropertyBag* propertyBag,
                                             IPrintPipelineManagerControl* managerControl)
{
    RETURN_HR_IF(E_POINTER, !communicator || !propertyBag || !managerControl);

    m_communicator = communicator;
    {
        const std::scoped_lock lock(m_pipelineMutex);
        m_propertyBag = propertyBag;
        m_managerControl = managerControl;
    }

    HRESULT hr = S_OK;
    try
    {
        InitializeFilter_throws(m_communicator, m_propertyBag);
    }
    CATCH_VARIOUS(hr)
    return hr;
}

HRESULT MsRenderFilterBase::ShutdownOperation()
{
    m_liveness->Cancel();

    const CComPtr<IPrintPipelinePropertyBag> bag = CopyUnderLock(m_propertyBag);
    MsSafeVariant path;
    if (bag && SUCCEEDED(ReadProperty(*bag, kTemporaryCopyProperty, VT_BSTR, path)))
    {
        DeleteFileW(path.bstrVal);
    }
    return S_OK;
}

HRESULT MsRenderFilterBase::StartOperation()
{
    HRESULT runResult = S_OK;
    try
    {
        StartOperation_throws();
    }
    CATCH_VARIOUS(runResult)

    HRESULT closeResult = S_OK;
    try
    {
        CloseWriter();
    }
    CATCH_VARIOUS(closeResult)
    return FAILED(runResult) ? runResult : closeResult;
}

void MsRenderFilterBase::RequestShutdown(HRESULT reason)
{
    if (const CComPtr<IPrintPipelineManagerControl> control = CopyUnderLock(m_managerControl))
    {
        control->RequestShutdown(reason, nullptr);
    }
}

HRESULT MsRenderFilterBase::GetFromPrintPipelinePropertyBag(const wchar_t* name, VARIANT* value) const
{
    return m_propertyBag ? m_propertyBag->GetProperty(name, value) : E_PENDING;
}

HRESULT MsRenderFilterBase::InitializePrintTicketManager()
{
    try
    {
        THROW_HR_IF(E_PENDING, !m_propertyBag, "NULL property bag pointer.");

        CComPtr<IPrintReadStream> defaultTicket;
        RETURN_IF_FAILED(OpenDefaultTicket(*m_propertyBag, &defaultTicket));

        const CComBSTR printerName = m_printerName.IsEmpty() ? CComBSTR() : m_printerName.ToBstr();
        m_printTicketManager = std::make_unique<PrintTicketManager>();
        return m_printTicketManager->Initialize(defaultTicket, printerName, m_userSecurityToken);
    }
    catch (const CPComException& exception)
    {
        return exception.GetHresult();
    }
}

void MsRenderFilterBase::UnInitializePrintTicketManager()
{
    m_printTicketManager.reset();
}

bool MsRenderFilterBase::IsJobDefinitelyBeingPrintedToFile()
{
    if (m_outputDestination == OUTPUT_DEST_UNDETERMINED)
    {
        m_outputDestination = DetermineOutputDestination();
    }
    return m_outputDestination >= OUTPUT_DEST_FILE_PORT;
}

NrvUniquePtr<NativeComPrinterPropertyBagAccess> MsRenderFilterBase::GetDriverPropertyBagAccess() const
{
    return GetPropertyBagAccess(XPS_FP_DRIVER_PROPERTY_BAG);
}

NrvUniquePtr<NativeComPrinterPropertyBagAccess> MsRenderFilterBase::GetQueuePropertyBagAccess() const
{
    return GetPropertyBagAccess(XPS_FP_QUEUE_PROPERTY_BAG);
}

NoravDriverPropertyBag* MsRenderFilterBase::GetOrCreateNoravDriverPropertyBagOnFirstUse()
{
    if (!m_driverPropertyBagAccess)
    {
        m_driverPropertyBagAccess = GetDriverPropertyBagAccess();
    }
    if (m_driverPropertyBagAccess && !m_driverPropertyBag)
    {
        m_driverPropertyBag = std::make_unique<NoravDriverPropertyBag>(*m_driverPropertyBagAccess);
    }
    return m_driverPropertyBag.get();
}

void MsRenderFilterBase::InitializeFilter_throws(const CComPtr<IInterFilterCommunicator>& communicator,
                                                 const CComPtr<IPrintPipelinePropertyBag>& propertyBag)
{
    MsSafeVariant value;
    THROW_IF_FAILED(ReadProperty(*propertyBag, XPS_FP_PRINTER_NAME, VT_BSTR, value));
    m_printerName = BstrView(value.bstrVal);
    THROW_IF_FAILED(ReadProperty(*propertyBag, XPS_FP_PRINTER_HANDLE, VT_BYREF, value));
    m_printerHandle = value.byref;
    THROW_IF_FAILED(ReadProperty(*propertyBag, XPS_FP_USER_TOKEN, VT_BYREF, value));
    m_userSecurityToken = value.byref;
    THROW_IF_FAILED(ReadProperty(*propertyBag, XPS_FP_JOB_ID, VT_UI4, value));
    m_printJobId = value.ulVal;

    THROW_IF_FAILED(OnInitializeFilter());
    InitializeIO_throws(communicator);
}

void MsRenderFilterBase::InitializeIO_throws(const CComPtr<IInterFilterCommunicator>&)
{
    THROW_HR(E_NOTIMPL);
}

void MsRenderFilterBase::CloseWriter()
{
    THROW_HR(E_NOTIMPL);
}

HRESULT MsRenderFilterBase::OnInitializeFilter()
{
    return E_NOTIMPL;
}

void MsRenderFilterBase::StartOperation_throws()
{
    THROW_HR(E_NOTIMPL);
}

MsRenderFilterBase::OuputDestinationEnum MsRenderFilterBase::DetermineOutputDestination()
{
    const bool systemNamesFiles = OperatingSystem::IsOsVersionWin7OrLater();
    MsSafeVariant fileName;
    if (systemNamesFiles && m_propertyBag &&
        SUCCEEDED(ReadProperty(*m_propertyBag, XPS_FP_OUTPUT_FILE, VT_BSTR, fileName)))
    {
        m_outputFileName = BstrView(fileName.bstrVal);
    }
    if (!m_outputFileName.IsBlank())
    {
        return OUTPUT_DEST_OUTPUT_FILE;
    }

    ByteBuffer storage;
    const PRINTER_INFO_2W* printer = Printer(m_printerHandle).GetPrinterInfo(kPrinterInfoLevel, storage);
    if (!printer || !printer->pPortName)
    {
        return OUTPUT_DEST_NO_PORT;
    }

    const OuputDestinationEnum destination = DestinationOfPort(printer->pPortName);
    if (destination == OUTPUT_DEST_PATH_PORT && systemNamesFiles)
    {
        m_outputFileName = printer->pPortName;
    }
    return destination;
}

NrvUniquePtr<NativeComPrinterPropertyBagAccess>
MsRenderFilterBase::GetPropertyBagAccess(const wchar_t* propertyName) const
{
    return m_propertyBag ? NativeComPrinterPropertyBagAccess::CreateFromPipelineProperty(*m_propertyBag, propertyName)
                         : nullptr;
}
