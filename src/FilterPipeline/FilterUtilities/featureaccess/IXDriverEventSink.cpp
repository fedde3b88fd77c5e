#include "featureaccess/IXDriverEventSink.h"

#include "kernel/Messages.h"
#include "kernel/Runtime.h"
#include "kernel/Threads.h"

namespace
{

// The one argument of an event; null when the call does not carry such an object.
template <class Interface>
CComPtr<Interface> ArgumentOf(const DISPPARAMS* arguments)
{
    if (!arguments || arguments->cArgs == 0)
    {
        return nullptr;
    }
    const VARIANT& argument = arguments->rgvarg[0];
    return CComQIPtr<Interface>(argument.vt == VT_DISPATCH || argument.vt == VT_UNKNOWN ? argument.punkVal : nullptr);
}

} // namespace

IXDriverEventSink::IXDriverEventSink(const wchar_t* queueName)
    : m_queueName(queueName), m_event(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{}

IXDriverEventSink::~IXDriverEventSink()
{
    if (m_event)
    {
        CloseHandle(m_event);
    }
}

HRESULT IXDriverEventSink::QueryInterface(REFIID iid, void** object)
{
    RETURN_HR_IF(E_POINTER, !object);
    *object = nullptr;
    RETURN_HR_IF(E_NOINTERFACE, iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IPrinterExtensionEvent);

    *object = static_cast<IPrinterExtensionEvent*>(this);
    AddRef();
    return S_OK;
}

ULONG IXDriverEventSink::AddRef()
{
    return InterlockedIncrement(&m_references);
}

ULONG IXDriverEventSink::Release()
{
    const ULONG remaining = InterlockedDecrement(&m_references);
    if (remaining == 0)
    {
        delete this;
    }
    return remaining;
}

HRESULT IXDriverEventSink::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*)
{
    switch (member)
    {
    case DISPID_PRINTEREXTENSION_EVENT_ONDRIVEREVENT:
        OnDriverEvent(ArgumentOf<IPrinterExtensionEventArgs>(arguments));
        return S_OK;
    case DISPID_PRINTEREXTENSION_EVENT_ONPRINTERQUEUESENUMERATED:
        OnPrinterQueuesEnumerated(ArgumentOf<IPrinterExtensionContextCollection>(arguments));
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT IXDriverEventSink::OnPrinterQueuesEnumerated(IPrinterExtensionContextCollection* contexts)
{
    const HRESULT hr = KeepMatchingContext(contexts);
    // Last, because the waiting thread may be another one and reads the context at once.
    SetEvent(m_event);
    return hr;
}

HRESULT IXDriverEventSink::KeepMatchingContext(IPrinterExtensionContextCollection* contexts)
{
    ULONG count = 0;
    RETURN_HR_IF(E_FAIL, !contexts || FAILED(contexts->get_Count(&count)) || count == 0);

    HRESULT hr = S_OK;
    for (ULONG index = 0; index < count; ++index)
    {
        CComPtr<IPrinterExtensionContext> context;
        hr = contexts->GetAt(index, &context);
        if (SUCCEEDED(hr) && context && IsSoughtQueue(*context))
        {
            m_context = context;
            break;
        }
    }
    return m_context ? hr : E_FAIL;
}

bool IXDriverEventSink::IsSoughtQueue(IPrinterExtensionContext& context) const
{
    CComPtr<IPrinterQueue> queue;
    CComBSTR name;
    return SUCCEEDED(context.get_PrinterQueue(&queue)) && queue && SUCCEEDED(queue->get_Name(&name)) && name.m_str &&
           _wcsicmp(name, m_queueName) == 0;
}
