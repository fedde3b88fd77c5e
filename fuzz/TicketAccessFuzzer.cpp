// A ticket from any user and a printer's capabilities, parted by a form feed, go through every reader and setter.
// A ticket that loaded must still load after its edits.

#include "Strings/ByteBuffer.h"
#include "featureaccess/NativeComPrintTicketAccess.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"

#include <cstdlib>
#include <optional>

namespace
{

// Loads a print ticket and printer capabilities from the input and calls the ticket access with
// each of these names. Values that the readers return are fed straight back to the setters, so
// ticket text travels through both directions. The ticket must load for anything to happen, while
// capabilities that do not load are replaced by a default set. At the end the edited ticket is
// turned into text and parsed again, and a failure there aborts.
constexpr LPCWSTR kNames[] = {
    L"PageMediaSize", L"PageOutputColor",   L"DocumentNUp",           L"JobIdentification",
    L"JobPasscode",   L"JobPasscodeString", L"JobCopiesAllDocuments", L"JobSimpleSecurePrint",
};

// Turns a failed load into an empty optional, so that malformed XML is an ordinary outcome for the
// caller. Other exceptions pass through. The temporary stream lives until the constructor has
// returned, which makes handing over its raw pointer possible.
template <typename Document>
std::optional<Document> Load(std::string_view xml)
try
{
    return Document(MakeStream(xml).p);
}
catch (const CPComException&)
{
    return std::nullopt;
}

void ReadAndSetEverything(IPrintTicketAccess& access)
{
    // Shared by all calls below, so what one reader leaves here is what the next setter or lookup
    // receives.
    CXString text;
    std::pair<int, int> range;
    Dimension height;
    Dimension width;
    std::vector<IPrintTicketAccess::OptionTuple> options;
    std::vector<IPrintTicketAccess::MediaSizeTuple> sizes;

    access.GetCurrentValueJobSimpleSecurePrintPassword(text);
    for (LPCWSTR name : kNames)
    {
        access.IsSupportedPrintTicketFeature(name);
        access.GetFeatureDisplayName(name, text);
        access.GetRangeCapability(name, range);
        access.GetCapabilitiesOptionFeature(name, options);
        access.GetCapabilitiesMediaSizeFeature(name, sizes);
        access.GetCurrentValueMediaSizeFeature(name, text, height, width);
        access.GetCurrentValueOptionFeature(name, text);
        access.SetCurrentValueOptionFeature(name, text);
        access.SetCurrentValueIntegerFeature(name, access.GetCurrentValueIntegerFeature(name));
        // Ticket text is also passed as a name.
        access.GetCurrentValueMediaSizeFeature(CXString(text), text, height, width);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a form feed, find gives npos and the whole input is the ticket. For "ab\fcd" the
    // parting is 2, the ticket "ab" and the capabilities "cd".
    const size_t parting = std::min(input.find('\f'), size);
    std::optional ticket = Load<PrintTicketXmlDocument>(input.substr(0, parting));
    if (!ticket)
    {
        return 0;
    }
    // The start is limited to the size because substr throws beyond it; at the size it gives an
    // empty piece, which is then tried as capabilities.
    PrintCapabilitiesXmlDocument capabilities =
        Load<PrintCapabilitiesXmlDocument>(input.substr(std::min(parting + 1, size)))
            .value_or(SchemaXml::LoadCapabilities());

    ByteBuffer settings;
    // Compared with S_OK itself, so another success code also skips writing the settings back.
    if (ticket->GetNoravCompleteDocSettingsFromPrintTicket(settings) == S_OK)
    {
        ticket->AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(settings);
    }
    NativeComPrintTicketAccess access(*ticket, capabilities);
    ReadAndSetEverything(access);

    CComPtr<IXMLDOMDocument2> reloaded;
    // The document is read through its own IStream interface, which yields the XML as it would be
    // saved, edits included.
    const std::string saved = ReadStream(CComQIPtr<IStream>(ticket->GetDomDocument()));
    if (FAILED(CreateIXMLDOMDocumentFromIStream(MakeStream(saved), &reloaded)))
    {
        std::abort();
    }
    return 0;
}
