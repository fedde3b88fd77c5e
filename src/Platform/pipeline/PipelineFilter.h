// A filter of the print filter pipeline, and what the pipeline hands it when it is initialised.
#pragma once

#include "com/Unknown.h"
#include "com/Variant.h"

// Names of the pipeline properties, with the type of each value.
inline constexpr wchar_t XPS_FP_PRINTER_NAME[] = L"PrinterName";              // VT_BSTR
inline constexpr wchar_t XPS_FP_PRINTER_HANDLE[] = L"PrinterHandle";          // VT_BYREF
inline constexpr wchar_t XPS_FP_USER_TOKEN[] = L"UserSecurityToken";          // VT_BYREF
inline constexpr wchar_t XPS_FP_JOB_ID[] = L"PrintJobId";                     // VT_UI4
inline constexpr wchar_t XPS_FP_USER_PRINT_TICKET[] = L"PerUserPrintTicket";  // VT_UNKNOWN, IPrintReadStreamFactory
inline constexpr wchar_t XPS_FP_DRIVER_PROPERTY_BAG[] = L"DriverPropertyBag"; // VT_UNKNOWN, IPrinterPropertyBag
inline constexpr wchar_t XPS_FP_QUEUE_PROPERTY_BAG[] = L"QueuePropertyBag";   // VT_UNKNOWN, IPrinterPropertyBag
inline constexpr wchar_t XPS_FP_OUTPUT_FILE[] = L"PrintOutputFileName";       // VT_BSTR

struct NV_PLATFORM_API IPrintPipelinePropertyBag : IUnknown
{
    // Stores a copy of the value. A name that is taken answers HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS).
    virtual HRESULT AddProperty(const wchar_t* name, const VARIANT* value) = 0;

    // The caller clears the value. An unknown name answers HRESULT_FROM_WIN32(ERROR_NOT_FOUND).
    virtual HRESULT GetProperty(const wchar_t* name, VARIANT* value) = 0;

    virtual BOOL DeleteProperty(const wchar_t* name) = 0;
};
DECLARE_INTERFACE_ID(IPrintPipelinePropertyBag, IUnknown, "8b8c99dc-7892-4a95-8a04-57422e9fbb47");

// Hands out, with a reference added, the IXpsDocumentProvider or IPrintReadStream that a filter reads and the
// IXpsDocumentConsumer or IPrintWriteStream that it writes.
struct NV_PLATFORM_API IInterFilterCommunicator : IUnknown
{
    virtual HRESULT RequestReader(void** reader) = 0;
    virtual HRESULT RequestWriter(void** writer) = 0;
};
DECLARE_INTERFACE_ID(IInterFilterCommunicator, IUnknown, "4daf1e69-81fd-462d-940f-8cd3ddf56fca");

struct IImgErrorInfo;

struct NV_PLATFORM_API IPrintPipelineManagerControl : IUnknown
{
    // Ends the job with the given reason; may be called from any thread. The error information must be null.
    virtual HRESULT RequestShutdown(HRESULT reason, IImgErrorInfo* errorInfo) = 0;
};
DECLARE_INTERFACE_ID(IPrintPipelineManagerControl, IUnknown, "aa3e4910-5889-4681-91ef-823ad4ed4e44");

struct NV_PLATFORM_API IPrintPipelineFilter : IUnknown
{
    virtual HRESULT InitializeFilter(IInterFilterCommunicator* communicator, IPrintPipelinePropertyBag* propertyBag,
                                     IPrintPipelineManagerControl* managerControl) = 0;
    virtual HRESULT ShutdownOperation() = 0;
    virtual HRESULT StartOperation() = 0;
};
DECLARE_INTERFACE_ID(IPrintPipelineFilter, IUnknown, "cdb62fc0-8bed-434e-86fb-a2cae55f19ea");
