// A base ticket, a delta and, optionally, a printer's capabilities, parted by form feeds. What the provider makes of
// them must be a ticket and capabilities that the library loads.

#include "kernel/Unicode.h"
#include "support/ExamplePrinter.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"
#include "tickets/PrintTicketProvider.h"

#include <cstdlib>

namespace
{

// Merges two tickets through a print ticket provider and aborts if an accepted merge cannot be
// used further. TakePiece cuts the base and the delta off the front of the input, and whatever
// remains describes the printer's capabilities. Open makes a provider for that printer, or for the
// example printer if nothing remains. Merge then asks for capabilities from the merged ticket and
// loads both results as XML.
std::string_view TakePiece(std::string_view& input)
{
    const std::string_view piece = input.substr(0, input.find('\f'));
    input.remove_prefix(std::min(piece.size() + 1, input.size()));
    return piece;
}

HPTPROVIDER Open(std::string_view capabilities)
{
    static const PlatformHost::PrinterDefinition example = ExamplePrinter();
    // A copy, so that capabilities from one input do not stay in the shared definition for the
    // next.
    PlatformHost::PrinterDefinition definition = example;
    if (!capabilities.empty())
    {
        definition.printCapabilities = capabilities;
    }
    HPTPROVIDER provider = nullptr;
    // The scoped printer is a temporary that lasts until this call returns, and so does its name.
    // If opening fails, the provider stays null and the caller falls back to the example.
    PTOpenProvider(PlatformHost::ScopedPrinter(definition).Name().c_str(), 1, &provider);
    return provider;
}

void Merge(HPTPROVIDER provider, std::string_view base, std::string_view delta, EPrintTicketScope scope)
{
    CComBSTR error;
    const CComPtr<IStream> merged = MakeStream();
    // Arbitrary tickets may be refused. From here on, though, the provider has vouched for the
    // merged ticket, so any failure counts.
    if (FAILED(PTMergeAndValidatePrintTicket(provider, MakeStream(base), MakeStream(delta), scope, merged, &error)))
    {
        return;
    }

    const CComPtr<IStream> capabilities = MakeStream();
    CComPtr<IXMLDOMDocument2> document;
    if (FAILED(PTGetPrintCapabilities(provider, merged, capabilities, &error)) ||
        FAILED(CreateIXMLDOMDocumentFromIStream(merged, &document)) ||
        FAILED(CreateIXMLDOMDocumentFromIStream(capabilities, &document)))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Opened once and used by all later inputs, hence not closed below; only the provider made for
    // this input is.
    static const HPTPROVIDER example = Open({});

    std::string_view input = Platform::AsText({data, size});
    const std::string_view base = TakePiece(input);
    const std::string_view delta = TakePiece(input);
    const HPTPROVIDER own = input.empty() ? nullptr : Open(input);

    // The size selects the scope: the enumeration runs from page, 0, to job, 2, so 7 bytes give 7
    // % 3 = 1, the document scope.
    Merge(own ? own : example, base, delta, static_cast<EPrintTicketScope>(size % (kPTJobScope + 1)));
    PTCloseProvider(own);
    return 0;
}
