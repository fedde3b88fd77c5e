// Gives a program outside the pipeline the property bags and the ticket of one print queue.
//
// The first request asks the printer-extension manager for the queue's context and waits for it, dispatching the
// thread's messages, until ten seconds pass without any. Once the context is found, or known not to come, every request
// answers at once. Use the object on the thread that made it, which it keeps in a COM apartment.
#pragma once

#include "Strings/CXString.h"
#include "Windows/SafeCoInitialize.h"
#include "featureaccess/IXDriverEventSink.h"

class NV_FILTER_UTILITIES_API PrinterContextForConsoleApps
{
public:
    // The driver's id is a GUID in braces. Of each text, 259 characters are kept.
    PrinterContextForConsoleApps(const wchar_t* printerName, const wchar_t* printerDriverId);
    virtual ~PrinterContextForConsoleApps();

    bool IsPrinterContextAvailable();
    const wchar_t* GetPrinterName() const;
    const wchar_t* GetPrinterDriverID() const;

    // Each answers E_FAIL when the queue cannot be found, and for a null pointer.
    HRESULT get_PrinterQueue(IPrinterQueue** queue);
    HRESULT get_PrintSchemaTicket(IPrintSchemaTicket** ticket);
    HRESULT GetDriverPropertyBag(IPrinterPropertyBag** bag);
    HRESULT GetUserPropertyBag(IPrinterPropertyBag** bag);
    HRESULT GetQueuePropertyBag(IPrinterPropertyBag** bag);

protected:
    // The flag makes no difference.
    HRESULT GetPrinterContextObjectOnFirstUse(bool required);
    // Whether the event was signalled. The time-out starts again after every batch of messages.
    bool RunMessageLoop(HANDLE event, DWORD milliseconds);

private:
    HRESULT AwaitContext(IPrinterExtensionManager& manager, const GUID& driverId);
    HRESULT PrepareRequest(const void* output);
    HRESULT GiveUp();

    SafeCoInitialize m_apartment;
    const CXString m_printerName;
    const CXString m_printerDriverId;
    bool m_failed = false;
    CComPtr<IXDriverEventSink> m_sink;
    CComPtr<IPrinterExtensionContext> m_context;
};
