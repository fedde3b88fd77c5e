// How a program outside the pipeline reaches the queues of a driver. It creates the manager, connects a sink to the
// manager's connection point for IPrinterExtensionEvent, and enables events. The queues are then enumerated once,
// when the same thread next dispatches its messages (kernel/Messages.h).
#pragma once

#include "com/Variant.h"
#include "extension/ConnectionPoint.h"

struct IPrinterPropertyBag;
struct ITypeInfo;
struct EXCEPINFO;

using DISPID = LONG;
constexpr DISPID DISPID_PRINTEREXTENSION_EVENT_ONDRIVEREVENT = 12201;
constexpr DISPID DISPID_PRINTEREXTENSION_EVENT_ONPRINTERQUEUESENUMERATED = 12202;

constexpr WORD DISPATCH_METHOD = 1;
constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003);

struct DISPPARAMS
{
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

inline constexpr CLSID CLSID_PrinterExtensionManager = MakeGuid("331b60da-9e90-4dd0-9c84-eac4e659b61f");

struct NV_PLATFORM_API IPrinterQueue : IDispatch
{
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT GetProperties(IPrinterPropertyBag** queueBag) = 0;
};
DECLARE_INTERFACE_ID(IPrinterQueue, IDispatch, "3580a828-07fe-4b94-ac1a-757d9d2d3056");

struct NV_PLATFORM_API IPrintSchemaTicket : IDispatch
{
    // The ticket's document, which answers IXMLDOMDocument2.
    virtual HRESULT get_XmlNode(IUnknown** document) = 0;
};
DECLARE_INTERFACE_ID(IPrintSchemaTicket, IDispatch, "e480b861-4708-4e6d-a5b4-a2b4eeb9baa4");

struct NV_PLATFORM_API IPrinterExtensionContext : IDispatch
{
    virtual HRESULT get_PrinterQueue(IPrinterQueue** queue) = 0;
    // A copy of the queue's default ticket.
    virtual HRESULT get_PrintSchemaTicket(IPrintSchemaTicket** ticket) = 0;
    virtual HRESULT get_DriverProperties(IPrinterPropertyBag** driverBag) = 0;
    virtual HRESULT get_UserProperties(IPrinterPropertyBag** userBag) = 0;
};
DECLARE_INTERFACE_ID(IPrinterExtensionContext, IDispatch, "39843bf2-c4d2-41fd-b4b2-aedbee5e1900");

struct NV_PLATFORM_API IPrinterExtensionContextCollection : IDispatch
{
    virtual HRESULT get_Count(ULONG* count) = 0;
    virtual HRESULT GetAt(ULONG index, IPrinterExtensionContext** context) = 0;
};
DECLARE_INTERFACE_ID(IPrinterExtensionContextCollection, IDispatch, "fb476970-9bab-4861-811e-3e98b0c5addf");

// The argument of a driver event. The drivers here raise none, so it offers nothing.
struct NV_PLATFORM_API IPrinterExtensionEventArgs : IPrinterExtensionContext
{};
DECLARE_INTERFACE_ID(IPrinterExtensionEventArgs, IPrinterExtensionContext, "39843bf4-c4d2-41fd-b4b2-aedbee5e1900");

// The one interface that is called by late binding: the manager raises each event through Invoke, with one argument.
struct NV_PLATFORM_API IPrinterExtensionEvent : IDispatch
{
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** information) = 0;
    virtual HRESULT GetIDsOfNames(REFIID reserved, LPWSTR* names, UINT count, LCID locale, DISPID* members) = 0;
    virtual HRESULT Invoke(DISPID member, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* arguments,
                           VARIANT* result, EXCEPINFO* exception, UINT* faultyArgument) = 0;

    virtual HRESULT OnDriverEvent(IPrinterExtensionEventArgs* arguments) = 0;
    virtual HRESULT OnPrinterQueuesEnumerated(IPrinterExtensionContextCollection* contexts) = 0;
};
DECLARE_INTERFACE_ID(IPrinterExtensionEvent, IDispatch, "c093cb63-5ef5-4585-af8e-4d5637487b57");

struct NV_PLATFORM_API IPrinterExtensionManager : IUnknown
{
    virtual HRESULT EnableEvents(GUID printerDriverId) = 0;
    virtual HRESULT DisableEvents() = 0;
};
DECLARE_INTERFACE_ID(IPrinterExtensionManager, IUnknown, "93c6eb8c-b001-4355-9629-8e8a1b3f8e77");
