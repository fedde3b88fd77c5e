// Obtaining the capabilities of a printer from its print-ticket provider.

#include "printschema/PrintCapabilitiesXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "tickets/PrintTicketProvider.h"

#include <type_traits>

// Opens the printer's print-ticket provider, has it write the capabilities into a memory stream
// and builds the document from that stream. A failed open yields null, while any later failure
// throws.
std::unique_ptr<PrintCapabilitiesXmlDocument>
PrintCapabilitiesXmlDocument::CreatePrintCapabilitiesXmlDocument(LPCWSTR printerName)
{
    constexpr DWORD kSchemaVersion = 1;
    using Provider = std::unique_ptr<std::remove_pointer_t<HPTPROVIDER>, decltype(&PTCloseProvider)>;

    HPTPROVIDER handle = nullptr;
    if (FAILED(PTOpenProvider(printerName, kSchemaVersion, &handle)))
    {
        return nullptr;
    }
    // Takes the handle over once the open has succeeded, so the provider is closed on each later
    // exit, a throw included.
    const Provider provider(handle, PTCloseProvider);

    CComPtr<IStream> stream;
    THROW_IF_FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    CComBSTR errorMessage;
    THROW_IF_FAILED(PTGetPrintCapabilities(provider.get(), nullptr, stream, &errorMessage));
    return std::make_unique<PrintCapabilitiesXmlDocument>(stream.p);
}
