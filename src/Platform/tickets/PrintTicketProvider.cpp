/*
 * Puts the print-ticket API in front of PrinterDescription. Opening a provider builds a
 * description from the installed printer's capabilities and default ticket, the calls that follow
 * only read it, and closing deletes it. Each conversion reads its input into Items, merges and
 * validates them against the capabilities, and writes the finished XML as its last step, so that a
 * refused input leaves the output stream untouched. Failures travel as exceptions up to Guard,
 * which stands between them and the caller.
 */
#include "tickets/PrintTicketProvider.h"

#include "com/ComObject.h"
#include "kernel/CallHook.h"
#include "kernel/Unicode.h"
#include "spooler/Printers.h"
#include "tickets/DevmodeSettings.h"
#include "tickets/PrinterDescription.h"

using namespace Platform;
using namespace Platform::Tickets;

// Gives content to the handle type that the header only declares, so that callers hold a pointer
// they cannot look into.
struct PrintTicketProviderHandle : PrinterDescription
{
    using PrinterDescription::PrinterDescription;
};

namespace
{

constexpr DWORD kSchemaVersion = 1;
constexpr HRESULT kNoSuchPrinter = HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_NAME);

// The enum has int as its type and comes from the caller, so it can hold any number. The test
// relies on the scopes being consecutive, from 0 to 2.
bool IsScope(EPrintTicketScope scope)
{
    return scope >= kPTPageScope && scope <= kPTJobScope;
}

// A null stream is a ticket without settings.
Item ReadTicketFrom(IStream* stream, HRESULT formatError)
{
    if (!stream)
    {
        return {};
    }
    // A caller that has just filled the stream leaves its position at the end, where there is
    // nothing to read.
    Check(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    return ReadTicket(AsText(ReadAll(*stream)), formatError);
}

// Guards a call, and hands out the reason for its failure.
template <typename Work>
HRESULT GuardWithReason(const char* call, BSTR* errorMessage, const Work& work)
{
    // Cleared before the hook and the work can fail, so that the caller finds either null or a
    // string to free.
    if (errorMessage)
    {
        *errorMessage = nullptr;
    }
    RETURN_IF_FAILED(RunCallHook(call));
    return Guard([&] {
        try
        {
            return work();
        }
        catch (const Failure& failure)
        {
            // A failure without a text leaves the message null, as does a SysAllocString that runs
            // out of memory.
            if (errorMessage && *failure.what())
            {
                *errorMessage = SysAllocString(FromUtf8(failure.what()).c_str());
            }
            // The catch only copies the reason; the failure goes on to Guard, which makes the
            // result of it.
            throw;
        }
    });
}

HRESULT Open(const char* call, LPCWSTR printerName, DWORD version, HPTPROVIDER* provider)
{
    RETURN_HR_IF(E_INVALIDARG, !provider);
    *provider = nullptr;
    RETURN_IF_FAILED(RunCallHook(call));
    // The version is the highest that the caller accepts, so only 0 is too low here.
    // PTOpenProvider adds its own upper bound.
    RETURN_HR_IF(E_INVALIDARG, version < kSchemaVersion);

    const std::shared_ptr<InstalledPrinter> printer = FindPrinter(printerName);
    RETURN_HR_IF(kNoSuchPrinter, !printer);
    // The new handle copies the XML and the items it reads, so it does not need the printer once
    // it is built.
    return Guard([&] {
        const PlatformHost::PrinterDefinition& definition = printer->definition;
        *provider = new PrintTicketProviderHandle(definition.printCapabilities, definition.defaultTicket);
        return S_OK;
    });
}

} // namespace

HRESULT PTQuerySchemaVersionSupport(LPCWSTR printerName, DWORD* maxVersion)
{
    RETURN_IF_FAILED(RunCallHook("PTQuerySchemaVersionSupport"));
    RETURN_HR_IF(E_INVALIDARG, !maxVersion);
    RETURN_HR_IF(kNoSuchPrinter, !FindPrinter(printerName));
    *maxVersion = kSchemaVersion;
    return S_OK;
}

HRESULT PTOpenProvider(LPCWSTR printerName, DWORD version, HPTPROVIDER* provider)
{
    // Together with the lower bound in Open this lets only version 1 pass, while PTOpenProviderEx
    // takes a maximum of 3 and answers that 1 is used.
    RETURN_HR_IF(E_INVALIDARG, version > kSchemaVersion);
    return Open("PTOpenProvider", printerName, version, provider);
}

// There is one version of the schema, so a preference changes nothing.
HRESULT PTOpenProviderEx(LPCWSTR printerName, DWORD maxVersion, DWORD, HPTPROVIDER* provider, DWORD* usedVersion)
{
    RETURN_HR_IF(E_INVALIDARG, !usedVersion);
    *usedVersion = kSchemaVersion;
    return Open("PTOpenProviderEx", printerName, maxVersion, provider);
}

HRESULT PTCloseProvider(HPTPROVIDER provider)
{
    // Takes ownership before the hook runs, so that the handle is deleted even when the hook makes
    // the call fail.
    const std::unique_ptr<PrintTicketProviderHandle> closing(provider);
    RETURN_IF_FAILED(RunCallHook("PTCloseProvider"));
    return provider ? S_OK : E_INVALIDARG;
}

HRESULT PTMergeAndValidatePrintTicket(HPTPROVIDER provider, IStream* base, IStream* delta, EPrintTicketScope scope,
                                      IStream* result, BSTR* errorMessage)
{
    return GuardWithReason("PTMergeAndValidatePrintTicket", errorMessage, [&] {
        RETURN_HR_IF(E_INVALIDARG, !provider || !base || !result || !IsScope(scope));
        // The two tickets have different format errors, which tells the caller which of them is
        // malformed.
        const Item baseTicket = ReadTicketFrom(base, E_PRINTTICKET_FORMAT);
        // Only the delta is cut to the scope. A job setting in a delta of page scope is gone
        // before the merge and therefore causes no conflict, while the base keeps its settings of
        // every scope.
        const Item deltaTicket = WithinScope(ReadTicketFrom(delta, E_DELTA_PRINTTICKET_FORMAT), scope);

        const ValidTicket merged = provider->Merge(baseTicket, deltaTicket);
        WriteAll(*result, AsBytes(provider->TicketXml(merged.ticket)));
        return merged.conflict ? S_PT_CONFLICT_RESOLVED : S_PT_NO_CONFLICT;
    });
}

HRESULT PTGetPrintCapabilities(HPTPROVIDER provider, IStream* ticket, IStream* capabilities, BSTR* errorMessage)
{
    return GuardWithReason("PTGetPrintCapabilities", errorMessage, [&] {
        RETURN_HR_IF(E_INVALIDARG, !provider || !capabilities);
        // Without a ticket the item is empty, and CapabilitiesXml lays it over the defaults, which
        // then decide the media size.
        WriteAll(*capabilities, AsBytes(provider->CapabilitiesXml(ReadTicketFrom(ticket, E_PRINTTICKET_FORMAT))));
        return S_OK;
    });
}

HRESULT PTConvertDevModeToPrintTicket(HPTPROVIDER provider, ULONG size, const DEVMODEW* devmode,
                                      EPrintTicketScope scope, IStream* ticket)
{
    return GuardWithReason("PTConvertDevModeToPrintTicket", nullptr, [&] {
        RETURN_HR_IF(E_INVALIDARG, !provider || !devmode || !ticket || !IsScope(scope));
        const std::span bytes(reinterpret_cast<const BYTE*>(devmode), size);
        const Item requested = ReadDevmode(bytes, provider->Capabilities(), provider->Defaults());

        // The DEVMODE's settings act as a delta over the printer's defaults. The scope is applied
        // after the merge, so validation sees the whole ticket, and a conflict is not reported.
        const Item converted = WithinScope(provider->Merge(provider->Defaults(), requested).ticket, scope);
        WriteAll(*ticket, AsBytes(provider->TicketXml(converted)));
        return S_OK;
    });
}
