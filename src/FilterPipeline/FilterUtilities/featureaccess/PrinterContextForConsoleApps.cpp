#include "featureaccess/PrinterContextForConsoleApps.h"

#include "kernel/Messages.h"

namespace
{

constexpr int kLongestName = 259;
constexpr DWORD kQuietTimeoutMilliseconds = 10'000;

// Null when the manager offers none.
CComPtr<IConnectionPoint> FindEventConnectionPoint(IPrinterExtensionManager* manager)
{
    const CComQIPtr<IConnectionPointContainer> container(manager);
    CComPtr<IConnectionPoint> point;
    return container && SUCCEEDED(container->FindConnectionPoint(IID_IPrinterExtensionEvent, &point)) ? point : nullptr;
}

} // namespace

PrinterContextForConsoleApps::PrinterContextForConsoleApps(const wchar_t* printerName, const wchar_t* printerDriverId)
    : m_printerName(CXString(printerName).Left(kLongestName)),
      m_printerDriverId(CXString(printerDriverId).Left(kLongestName))
{
    m_apartment.TryInitializeCom(COINIT_APARTMENTTHREADED, false);
}

PrinterContextForConsoleApps::~PrinterContextForConsoleApps() = default;

bool PrinterContextForConsoleApps::IsPrinterContextAvailable()
{
    return SUCCEEDED(GetPrinterContextObjectOnFirstUse(false));
}

const wchar_t* PrinterContextForConsoleApps::GetPrinterName() const
{
    return m_printerName.GetString();
}

const wchar_t* PrinterContextForConsoleApps::GetPrinterDriverID() const
{
    return m_printerDriverId.GetString();
}

HRESULT PrinterContextForConsoleApps::get_PrinterQueue(IPrinterQueue** queue)
{
    RETURN_IF_FAILED(PrepareRequest(queue));
    return m_context->get_PrinterQueue(queue);
}

HRESULT PrinterContextForConsoleApps::get_PrintSchemaTicket(IPrintSchemaTicket** ticket)
{
    RETURN_IF_FAILED(PrepareRequest(ticket));
    return m_context->get_PrintSchemaTicket(ticket);
}

HRESULT PrinterContextForConsoleApps::GetDriverPropertyBag(IPrinterPropertyBag** bag)
{
    RETURN_IF_FAILED(PrepareRequest(bag));
    return m_context->get_DriverProperties(bag);
}

HRESULT PrinterContextForConsoleApps::GetUserPropertyBag(IPrinterPropertyBag** bag)
{
    RETURN_IF_FAILED(PrepareRequest(bag));
    return m_context->get_UserProperties(bag);
}

HRESULT PrinterContextForConsoleApps::GetQueuePropertyBag(IPrinterPropertyBag** bag)
{
    RETURN_IF_FAILED(PrepareRequest(bag));
    CComPtr<IPrinterQueue> queue;
    RETURN_IF_FAILED(m_context->get_PrinterQueue(&queue));
    return queue->GetProperties(bag);
}

HRESULT PrinterContextForConsoleApps::GetPrinterContextObjectOnFirstUse(bool /*required*/)
{
    RETURN_HR_IF(S_OK, m_context);
    RETURN_HR_IF(E_FAIL, m_failed);

    GUID driverId{};
    CComPtr<IPrinterExtensionManager> manager;
    if (FAILED(CLSIDFromString(GetPrinterDriverID(), &driverId)) ||
        FAILED(manager.CoCreateInstance(CLSID_PrinterExtensionManager, nullptr, CLSCTX_INPROC_SERVER)))
    {
        return GiveUp();
    }

    const CComPtr<IConnectionPoint> point = FindEventConnectionPoint(manager);
    m_sink = new IXDriverEventSink(GetPrinterName());
    DWORD cookie = 0;
    if (!point || FAILED(point->Advise(m_sink, &cookie)))
    {
        return GiveUp();
    }

    const HRESULT hr = AwaitContext(*manager, driverId);
    manager->DisableEvents();
    point->Unadvise(cookie);
    return hr;
}

bool PrinterContextForConsoleApps::RunMessageLoop(HANDLE event, DWORD milliseconds)
{
    constexpr DWORD kMessagesWaiting = WAIT_OBJECT_0 + 1;

    for (;;)
    {
        const DWORD outcome = MsgWaitForMultipleObjects(1, &event, FALSE, milliseconds, QS_ALLINPUT);
        if (outcome != kMessagesWaiting)
        {
            return outcome == WAIT_OBJECT_0;
        }
        for (MSG message{}; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

HRESULT PrinterContextForConsoleApps::AwaitContext(IPrinterExtensionManager& manager, const GUID& driverId)
{
    // This is the one failure after which the next request tries again.
    const HRESULT enabled = manager.EnableEvents(driverId);
    RETURN_IF_FAILED(enabled);

    if (RunMessageLoop(m_sink->GetEvent(), kQuietTimeoutMilliseconds))
    {
        m_context = m_sink->GetContext();
    }
    return m_context ? enabled : GiveUp();
}

HRESULT PrinterContextForConsoleApps::PrepareRequest(const void* output)
{
    RETURN_IF_FAILED(GetPrinterContextObjectOnFirstUse(true));
    return output ? S_OK : E_FAIL;
}

HRESULT PrinterContextForConsoleApps::GiveUp()
{
    m_failed = true;
    return E_FAIL;
}
