// The sink that PrinterContextForConsoleApps connects to the printer-extension manager. When the queues are enumerated
// it keeps the context of the one that it seeks, and then signals its event, whether it found the queue or not.
// It lives on the heap and starts without a reference.
#pragma once

#include "com/CComPtr.h"
#include "extension/PrinterExtension.h"
#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API IXDriverEventSink final : public IPrinterExtensionEvent
{
public:
    // The name is not copied, and must last for as long as the sink is connected.
    explicit IXDriverEventSink(const wchar_t* queueName);
    IXDriverEventSink(const IXDriverEventSink&) = delete;
    IXDriverEventSink& operator=(const IXDriverEventSink&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override;

    HRESULT OnDriverEvent(IPrinterExtensionEventArgs*) override { return E_NOTIMPL; }
    HRESULT OnPrinterQueuesEnumerated(IPrinterExtensionContextCollection* contexts) override;

    HANDLE GetEvent() const { return m_event; }
    // Null while no enumeration has held the queue. Read it only after the event was signalled.
    IPrinterExtensionContext* GetContext() const { return m_context; }

private:
    virtual ~IXDriverEventSink();

    HRESULT KeepMatchingContext(IPrinterExtensionContextCollection* contexts);
    bool IsSoughtQueue(IPrinterExtensionContext& context) const;

    ULONG m_references = 0;
    const wchar_t* m_queueName;
    HANDLE m_event;
    CComPtr<IPrinterExtensionContext> m_context;
};
