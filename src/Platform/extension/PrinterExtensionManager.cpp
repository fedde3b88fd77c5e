/*
 * Lets a client outside the pipeline learn of a driver's print queues through an event. The client
 * connects a sink with Advise and then calls EnableEvents, which posts a message to a window of
 * the manager. When that message is dispatched, the sinks receive a collection of contexts, one
 * for each installed printer of the driver. From a context the client reaches the queue, a ticket
 * and the property bags, all resting on the same shared printer record.
 */
#include "extension/PrinterExtension.h"

#include "com/ComObject.h"
#include "kernel/CallHook.h"
#include "kernel/Messages.h"
#include "spooler/Printers.h"
#include "xml/XmlDom.h"

#include <map>

using namespace Platform;

namespace
{

using PrinterPtr = std::shared_ptr<InstalledPrinter>;

// Makes an Object over the printer and gives the caller a reference to it. Guard matters here
// because constructors may throw, as Ticket's does when its document does not load.
template <typename Object, typename Interface>
HRESULT HandOut(Interface** out, const PrinterPtr& printer) noexcept
{
    return Guard([&] { return Make<Object>(printer).CopyTo(out); });
}

// Shares ownership of the printer record, so the queue stays usable after the collection and
// context it came from are released.
class Queue final : public ComObject<IPrinterQueue>
{
public:
    explicit Queue(PrinterPtr printer) : m_printer(std::move(printer)) {}

    HRESULT get_Name(BSTR* name) override
    {
        return Guard([&] { return CComBSTR(m_printer->definition.name).CopyTo(name); });
    }

    HRESULT GetProperties(IPrinterPropertyBag** queueBag) override { return m_printer->queueBag.CopyTo(queueBag); }

private:
    PrinterPtr m_printer;
};

// Parses the printer's default ticket anew for each object, so a client that edits the document
// changes neither the printer's definition nor another ticket.
class Ticket final : public ComObject<IPrintSchemaTicket>
{
public:
    explicit Ticket(const PrinterPtr& printer)
    {
        const std::string& xml = printer->definition.defaultTicket;
        CComPtr<IStream> stream;
        // The function returns a pointer that already carries a reference. Attach takes it over,
        // where an assignment would add a second one and leak the stream.
        stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(xml.data()), UINT(xml.size())));
        Check(stream ? S_OK : E_OUTOFMEMORY);

        VARIANT_BOOL loaded = VARIANT_FALSE;
        Check(m_document.CoCreateInstance(CLSID_DOMDocument60));
        Check(m_document->load(CComVariant(stream.p), &loaded));
        // A document that does not parse is reported through `loaded`, not necessarily through a
        // failing HRESULT, so both are checked.
        Check(loaded ? S_OK : E_FAIL);
    }

    HRESULT get_XmlNode(IUnknown** document) override { return m_document.CopyTo(document); }

private:
    CComPtr<IXMLDOMDocument2> m_document;
};

// Builds a new queue or ticket object on each call but hands out the printer's own bags, so
// contexts of the same printer share them.
class Context final : public ComObject<IPrinterExtensionContext>
{
public:
    explicit Context(PrinterPtr printer) : m_printer(std::move(printer)) {}

    HRESULT get_PrinterQueue(IPrinterQueue** queue) override { return HandOut<Queue>(queue, m_printer); }
    HRESULT get_PrintSchemaTicket(IPrintSchemaTicket** ticket) override { return HandOut<Ticket>(ticket, m_printer); }
    HRESULT get_DriverProperties(IPrinterPropertyBag** bag) override { return m_printer->driverBag.CopyTo(bag); }
    HRESULT get_UserProperties(IPrinterPropertyBag** bag) override { return m_printer->userBag.CopyTo(bag); }

private:
    PrinterPtr m_printer;
};

class ContextCollection final : public ComObject<IPrinterExtensionContextCollection>
{
public:
    // Takes the list of printers once and keeps those of the given driver, so count and indexes
    // stay the same for the life of the collection.
    explicit ContextCollection(const GUID& driverId) : m_printers(AllPrinters())
    {
        std::erase_if(m_printers, [&](const PrinterPtr& printer) { return printer->definition.driverId != driverId; });
    }

    HRESULT get_Count(ULONG* count) override
    {
        RETURN_HR_IF(E_POINTER, !count);
        *count = ULONG(m_printers.size());
        return S_OK;
    }

    HRESULT GetAt(ULONG index, IPrinterExtensionContext** context) override
    {
        RETURN_IF_FAILED(RunCallHook("IPrinterExtensionContextCollection::GetAt"));
        // Valid indexes run from 0 to count - 1, and an empty collection refuses every index.
        RETURN_HR_IF(E_BOUNDS, index >= m_printers.size());
        return HandOut<Context>(context, m_printers[index]);
    }

private:
    std::vector<PrinterPtr> m_printers;
};

// It has one kind of event, so it is its own connection point.
class Manager final : public ComObject<IPrinterExtensionManager, IConnectionPointContainer, IConnectionPoint>
{
public:
    HRESULT EnableEvents(GUID printerDriverId) override
    {
        return Guard([&] {
            RETURN_IF_FAILED(RunCallHook("IPrinterExtensionManager::EnableEvents"));
            // The identifier is captured by value because the handler runs after this call has
            // returned. A second call replaces the former window and its handler.
            m_window.emplace([this, printerDriverId](const MSG&) { RaiseQueuesEnumerated(printerDriverId); });
            // Posting instead of raising the event here means that no sink is called before
            // EnableEvents returns.
            return PostMessageW(m_window->Handle(), WM_USER, 0, 0) ? S_OK : HRESULT_FROM_WIN32(GetLastError());
        });
    }

    HRESULT DisableEvents() override
    {
        // Only the window goes. The sinks stay connected, so events can be enabled again without
        // another Advise.
        m_window.reset();
        return S_OK;
    }

    HRESULT FindConnectionPoint(REFIID events, IConnectionPoint** point) override
    {
        RETURN_HR_IF(CONNECT_E_NOCONNECTION, events != IID_IPrinterExtensionEvent);
        // The manager itself is the connection point, so the pointer handed out counts as a
        // reference to the manager.
        return CComPtr<IConnectionPoint>(this).CopyTo(point);
    }

    HRESULT Advise(IUnknown* sink, DWORD* cookie) override
    {
        return Guard([&] {
            RETURN_HR_IF(E_POINTER, !sink || !cookie);
            RETURN_IF_FAILED(RunCallHook("IConnectionPoint::Advise"));
            // Asks the sink for the event interface and stays null if it has none. Such a sink is
            // refused before a cookie is used up.
            const CComQIPtr<IPrinterExtensionEvent> events(sink);
            RETURN_HR_IF(CONNECT_E_CANNOTCONNECT, !events);
            // Counting up before use makes the first cookie 1. The map's smart pointer holds the
            // reference to the sink.
            m_sinks.emplace(++m_lastCookie, events);
            *cookie = m_lastCookie;
            return S_OK;
        });
    }

    // Erasing the entry releases the sink. A cookie that is unknown or already used up changes
    // nothing and is reported.
    HRESULT Unadvise(DWORD cookie) override { return m_sinks.erase(cookie) > 0 ? S_OK : CONNECT_E_NOCONNECTION; }

private:
    void RaiseQueuesEnumerated(const GUID& driverId) const
    {
        const auto contexts = Make<ContextCollection>(driverId);
        VARIANT argument{};
        argument.vt = VT_DISPATCH;
        // The variant only borrows the collection, which `contexts` keeps alive during the calls.
        // It must not be cleared, as that would release a reference it never took.
        argument.pdispVal = contexts;
        DISPPARAMS arguments{&argument, nullptr, 1, 0};

        // A copy, since a sink may disconnect, or even release the manager, while it is being called.
        for (const auto sinks = m_sinks; const auto& [cookie, sink] : sinks)
        {
            // The result is not looked at, so a sink that fails does not keep the next ones from
            // being called.
            sink->Invoke(DISPID_PRINTEREXTENSION_EVENT_ONPRINTERQUEUESENUMERATED, GUID_NULL, LOCALE_USER_DEFAULT,
                         DISPATCH_METHOD, &arguments, nullptr, nullptr, nullptr);
        }
    }

    std::map<DWORD, CComPtr<IPrinterExtensionEvent>> m_sinks;
    DWORD m_lastCookie = 0;
    // Declared last and so destroyed first, while the sinks that its handler reads still exist.
    std::optional<MessageWindow> m_window; // there while events are enabled
};

const ClassRegistration kRegistration{CLSID_PrinterExtensionManager, CreateObject<Manager>};

} // namespace
