// The print-ticket provider: checks tickets against what a spooler's printer can do.
//
// Open a provider for a printer, use it from one thread at a time, and close it. Input streams are read from their
// start; the result, UTF-8, is written where the output stream stands, and only when the call succeeds. `errorMessage`
// may be null; after a refused ticket it receives the reason, which the caller frees. docs/print-tickets.md gives the
// rules of merging and validation.
#pragma once

#include "com/Bstr.h"
#include "com/Stream.h"

struct DEVMODEW;

using HPTPROVIDER = struct PrintTicketProviderHandle*;

// A scope includes the narrower ones: a job ticket may hold document and page settings too.
enum EPrintTicketScope : int
{
    kPTPageScope = 0,
    kPTDocumentScope = 1,
    kPTJobScope = 2,
};

constexpr HRESULT S_PT_NO_CONFLICT = 0x00040001;
constexpr HRESULT S_PT_CONFLICT_RESOLVED = 0x00040002;
constexpr HRESULT E_PRINTTICKET_FORMAT = static_cast<HRESULT>(0x80040003);
constexpr HRESULT E_PRINTCAPABILITIES_FORMAT = static_cast<HRESULT>(0x80040004);
constexpr HRESULT E_DELTA_PRINTTICKET_FORMAT = static_cast<HRESULT>(0x80040005);

NV_PLATFORM_API HRESULT PTQuerySchemaVersionSupport(LPCWSTR printerName, DWORD* maxVersion);
NV_PLATFORM_API HRESULT PTOpenProvider(LPCWSTR printerName, DWORD version, HPTPROVIDER* provider);
NV_PLATFORM_API HRESULT PTOpenProviderEx(LPCWSTR printerName, DWORD maxVersion, DWORD preferredVersion,
                                         HPTPROVIDER* provider, DWORD* usedVersion);
NV_PLATFORM_API HRESULT PTCloseProvider(HPTPROVIDER provider);

// Lays the settings of `delta` (which may be null) that lie within `scope` over `base`. Answers S_PT_NO_CONFLICT, or
// S_PT_CONFLICT_RESOLVED when a setting had to be changed or dropped.
NV_PLATFORM_API HRESULT PTMergeAndValidatePrintTicket(HPTPROVIDER provider, IStream* base, IStream* delta,
                                                      EPrintTicketScope scope, IStream* result, BSTR* errorMessage);

// The capabilities, with the imageable area of the ticket's media size; a null ticket stands for the default one.
NV_PLATFORM_API HRESULT PTGetPrintCapabilities(HPTPROVIDER provider, IStream* ticket, IStream* capabilities,
                                               BSTR* errorMessage);

// `size` counts the bytes at `devmode`, private part included. A short or inconsistent DEVMODE is E_INVALIDARG.
NV_PLATFORM_API HRESULT PTConvertDevModeToPrintTicket(HPTPROVIDER provider, ULONG size, const DEVMODEW* devmode,
                                                      EPrintTicketScope scope, IStream* ticket);
