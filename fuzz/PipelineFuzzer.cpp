// Packages through the pipeline. An input that starts with "PK" is the archive itself. Any other is a listing of
// entries, each after a line "--- name", which is packed first, so that mutations get past the checksums.
#include "filters/PrintTicketManager.h"
#include "opc/XpsStructure.h"
#include "support/TestPipeline.h"

#include <cstdlib>

namespace
{

// Runs one package through a pipeline whose filter alters every page, then checks what the run
// left. The input, packed from a listing if need be, is written to the test's input file, and the
// pipeline calls ChangePage for each page. If the run succeeds, the output is opened again, each
// part is read, and its pages must match the number that the filter saw, less the dropped one. If
// the run fails, it must leave nothing behind and give its reason on a single line.
ZipEntries ParseListing(std::string_view listing)
{
    constexpr std::string_view kMarker = "--- ";
    ZipEntries entries;
    // Points to the entry named last. It is null until the first marker, so lines ahead of that
    // are ignored.
    std::string* content = nullptr;
    while (!listing.empty())
    {
        const std::string_view line = listing.substr(0, listing.find('\n'));
        // The last line may lack a line feed. For "ab" the line has 2 characters, and the limit
        // keeps the step at 2 instead of 3, which would run past the end.
        listing.remove_prefix(std::min(line.size() + 1, listing.size()));
        if (line.starts_with(kMarker))
        {
            content = &entries[std::string(line.substr(kMarker.size()))];
        }
        else if (content)
        {
            // Line feeds are not put back: "<a>" and "<b>" on two lines become "<a><b>".
            content->append(line);
        }
    }
    return entries;
}

// Reads the content of each resource that the page refers to, and of fonts the restriction too.
// The first failing step ends the walk and its error becomes the page's result.
HRESULT ReadResources(IFixedPage& page)
{
    CComPtr<IXpsPartIterator> iterator;
    RETURN_IF_FAILED(page.GetXpsPartIterator(&iterator));
    for (; !iterator->IsDone(); iterator->Next())
    {
        CComBSTR uri;
        CComPtr<IUnknown> resource;
        RETURN_IF_FAILED(iterator->Current(&uri, &resource));
        ContentOf(*CComQIPtr<IPartBase>(resource));
        if (const CComQIPtr<IPartFont2> font(resource); font)
        {
            EXpsFontRestriction restriction{};
            font->GetFontRestriction(&restriction);
        }
    }
    return S_OK;
}

// The second page is dropped and the first gets a picture, so that markup and relationships are written anew.
HRESULT ChangePage(HookedXpsFilter& filter, IFixedPage& page)
{
    // Ticket and resources are read before the page is dropped, so the second page goes through
    // these steps as well.
    RETURN_IF_FAILED(filter.GetPTManagerPtr()->MergeAndValidatePartPrintTicket(&page));
    RETURN_IF_FAILED(ReadResources(page));
    // Returning S_OK without SendPage is what drops the page. The count already includes the page
    // in hand, so 2 means the second.
    RETURN_HR_IF(S_OK, filter.GetFixedPageCount() == 2);
    if (filter.GetFixedPageCount() == 1)
    {
        RETURN_IF_FAILED(page.SetPagePart(NewPart(*filter.GetConsumer(), L"/new.png", IID_IPartImage, "png")));
    }
    return filter.SendPage(page);
}

// Each part and its relationships are read for the reading alone. The result is the sum over all
// documents in the package.
std::size_t PagesOfSoundPackage(const std::filesystem::path& file)
{
    const Platform::Package package(file);
    for (const Platform::PartName& name : package.PartNames())
    {
        package.Read(name);
        package.RelationshipsOf(name);
    }

    std::size_t pages = 0;
    for (const Platform::XpsDocumentEntry& document : ReadXpsStructure(package).documents)
    {
        pages += document.pages.size();
    }
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PlatformHost::PrinterDefinition printer = ExamplePrinter();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    TestPipeline test(printer);
    HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
    filter.onPage = [&](IFixedPage& page) { return ChangePage(filter, page); };
    WriteFile(test.input,
              bytes.starts_with("PK") ? std::string(bytes) : MakeZip(ParseListing(bytes), {.deflate = false}));
    const PlatformHost::PipelineResult result = test.pipeline.Run(test.input, test.output);

    const std::size_t pagesRead = filter.GetFixedPageCount();
    // With three pages read, two must come out, as the second was dropped. With one or none read,
    // the expected number is 1.
    const bool isSound = SUCCEEDED(result.status)
                             ? PagesOfSoundPackage(test.output) == (pagesRead > 1 ? pagesRead - 1 : 1)
                             : test.LeftNothingBehind() && result.reason.find('\n') == std::string::npos;
    if (!isSound)
    {
        std::abort();
    }
    return 0;
}
