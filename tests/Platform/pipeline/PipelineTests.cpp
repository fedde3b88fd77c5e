/*
 * Runs whole jobs through chains of filters and examines the packages that come out. A test builds
 * its input with XpsJob, sets hooks that act when a sequence, document or page reaches the filter,
 * runs the pipeline, and reads the output back as ZIP entries or as a package. A hook has to pass
 * a page on itself, or the page is dropped. Failed jobs are judged by their status, their reason,
 * the file they blame and what they leave behind. The property bag is tested alone at the end.
 */
#include "annotations/CResourceCopier.h"
#include "host/CallHooks.h"
#include "kernel/Unicode.h"
#include "opc/PackageError.h"
#include "opc/XpsStructure.h"
#include "support/SchemaXml.h"
#include "support/TestPipeline.h"
#include "support/Thrown.h"
#include "support/XpsReaders.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::string_literals;

namespace
{

// Spelt as a ZIP entry, without the leading slash. The font's name below is spelt as a part name,
// so kFontName + 1 is its entry.
constexpr char kFirstPage[] = "Documents/1/Pages/1.fpage";
constexpr char kFontName[] = "/00000000-0000-0000-0000-0000000000FF.odttf";

// Its one table is an OS/2 table that allows previewing and printing.
const std::string kFont =
    "\0\1\0\0\0\1"s + std::string(6, '\0') + "OS/2\0\0\0\0\0\0\0\x1C\0\0\0\x0A"s + std::string(9, '\0') + "\4";

// The GUID in the font's name is zero but for its last byte, FF. The mask is the reversed GUID,
// repeated once over 32 bytes, so only bytes 0 and 16 change. The same step masks and unmasks.
std::string Obfuscated(std::string font)
{
    font[0] ^= '\xFF';
    font[16] ^= '\xFF';
    return font;
}

// Two documents with tickets at every level, resources of every kind, and parts that no filter knows of.
XpsJob RichJob(const XpsDialect& dialect = kXps)
{
    // The parts cover cases that a simple copy could lose: a resource that is referred to in
    // another case (/shared.PNG), a part without any relationship (/Unrelated.png), a loop between
    // /Brushes.dict and /Deep.bin, and relationships of unknown types, one of which leads to a
    // missing part.
    XpsJob job(dialect);
    job.Part("/Job.xml", SchemaXml::Ticket()).Part("/Page.xml", SchemaXml::Ticket()).JobTicket("/Job.xml");
    job.Part(kFontName, Obfuscated(kFont)).Part("/Shared.png", "png").Part("/First.jpg", "jpg");
    job.Part("/Colours.icc", "icc").Part("/Brushes.dict", "dict").Part("/Other.bin", "other");
    job.Document("/Job.xml").Page("/Page.xml", {kFontName, "/shared.PNG", "/First.jpg"}).Page("", {"/Shared.png"});
    job.Document().Page("", {"/Colours.icc", "/Brushes.dict", "/Other.bin"});
    job.Part("/Core.bin", "core").Relate("/", "core-properties", "Core.bin").Part("/Unrelated.png", "unrelated");
    job.Part("/Deep.bin", "deep")
        .Relate("/Brushes.dict", "deep", "Deep.bin")
        .Relate("/Deep.bin", "loop", "Brushes.dict");
    return job.Relate("/Job.fdseq", "gone", "/Missing.bin").Relate("/Core.bin", "link", "/"s + kFirstPage);
}

// The content types are left out of the comparison, so the tests do not fix how that part is
// written.
ZipEntries PartsOf(ZipEntries entries)
{
    entries.erase("[Content_Types].xml");
    return entries;
}

// Keeps the iterator's order, on which callers that pick resources by index rely.
std::vector<CComPtr<IUnknown>> ResourcesOf(IFixedPage& page)
{
    std::vector<CComPtr<IUnknown>> resources;
    CComPtr<IXpsPartIterator> iterator;
    for (page.GetXpsPartIterator(&iterator); !iterator->IsDone(); iterator->Next())
    {
        // A fresh string for each turn, as Current stores a new one in it and the former would
        // leak.
        CComBSTR uri;
        iterator->Current(&uri, &resources.emplace_back());
    }
    return resources;
}

// Follows the structure from the sequence through its documents, so the names come in reading
// order and not in the order of the archive. Each is followed by a space, also the last.
std::string PageNamesOf(const std::filesystem::path& file)
{
    std::string names;
    for (const XpsDocumentEntry& document : ReadXpsStructure(Package(file)).documents)
    {
        for (const XpsPageEntry& page : document.pages)
        {
            names += page.name.Text() + " ";
        }
    }
    return names;
}

// Both bases have a member called Run. The using declaration makes the name mean the pipeline's;
// without it the lookup would be ambiguous.
class PipelineTest : public testing::Test, protected TestPipeline
{
protected:
    using TestPipeline::Run;

    // Makes the part through the filter's consumer, so the tests call it from within hooks, while
    // a job is running.
    CComPtr<IUnknown> New(const wchar_t* uri, REFIID iid, std::string_view content)
    {
        return NewPart(*m_filter.GetConsumer(), uri, iid, content);
    }

    // Added while the fixture is constructed, so this filter comes first in the chain and whatever
    // a test adds follows it.
    HookedXpsFilter& m_filter = Add<HookedXpsFilter>();
};

} // namespace

TEST(Pipeline, WhatNoFilterTouchesPassesThroughAnyChainUnchanged)
{
    for (const XpsDialect& dialect : {kXps, kOpenXps})
    {
        TestPipeline test;
        test.Add<CopyFilter>();
        test.Add<HookedXpsFilter>();
        test.Add<HookedXpsFilter>();
        test.Add<CopyFilter>();
        // Comparing the reason instead of the status makes a failing test print why the job
        // failed.
        ASSERT_EQ(test.Run(RichJob(dialect)).reason, "");
        EXPECT_EQ(PartsOf(ReadZip(test.output)), PartsOf(RichJob(dialect).Entries()));
        // The two files are the input and the output; anything more would be a leftover of the
        // stages between the filters.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test.folder.Path()), {}), 2);
    }
}

TEST_F(PipelineTest, EachFilterReadsWhatTheOneBeforeItWrote)
{
    m_filter.onPage = [&](IFixedPage& page) {
        CComPtr<IPrintWriteStream> stream;
        RETURN_IF_FAILED(page.GetWriteStream(&stream));
        RETURN_IF_FAILED(WriteText(*stream, "[" + UriOf(page) + "]"));
        return m_filter.SendPage(page);
    };
    // The pages no longer hold valid markup here, only their names in brackets. The later filters
    // turn them into one text with "header" in front, so the output is not a package at all.
    Add<PageListFilter>();
    Add<CopyFilter>("header");

    ASSERT_EQ(Run(RichJob()).reason, "");
    EXPECT_EQ(ReadFile(output),
              "header[/Documents/1/Pages/1.fpage][/Documents/1/Pages/2.fpage][/Documents/2/Pages/1.fpage]");
}

TEST_F(PipelineTest, PagesOfferTheirTicketsAndResources)
{
    std::vector<HRESULT> tickets;
    std::vector<CComPtr<IUnknown>> resources;
    m_filter.onPage = [&](IFixedPage& page) {
        CComPtr<IPartPrintTicket> ticket;
        tickets.push_back(page.GetPrintTicket(&ticket));
        const std::vector<CComPtr<IUnknown>> own = ResourcesOf(page);
        resources.insert(resources.end(), own.begin(), own.end());
        return m_filter.SendPage(page);
    };
    ASSERT_EQ(Run(RichJob()).reason, "");
    // Only the first page has a ticket of its own. The second page's document has one, yet the
    // page reports that none was found: tickets of higher levels are not handed down.
    EXPECT_EQ(tickets, (std::vector{S_OK, HRESULT(0x80070490), HRESULT(0x80070490)}));
    // The pages have 3, 1 and 3 resources, so index 3 is the second page's picture and indices 4
    // to 6 belong to the third page.
    ASSERT_EQ(resources.size(), 7u);

    const CComQIPtr<IPartFont2> font(resources[0]);
    CComBSTR type;
    EXpsFontOptions options{};
    EXpsFontRestriction restriction{};
    // The filter sees the plain font, although the package stores it masked.
    EXPECT_EQ(ContentOf(*font), kFont);
    EXPECT_EQ(font->GetFontProperties(&type, &options), S_OK);
    EXPECT_EQ(options, Font_Obfusticate);
    EXPECT_EQ(font->GetFontRestriction(&restriction), S_OK);
    // The OS/2 table starts at byte 28 (0x1C) and is 10 bytes long. Its last two bytes are the
    // embedding permissions, and their value 4 stands for previewing and printing.
    EXPECT_EQ(restriction, Xps_Restricted_Font_PreviewPrint);

    // The page refers to /shared.PNG, but the resource answers with the name of the part itself.
    EXPECT_EQ(UriOf(*CComQIPtr<IPartImage>(resources[1])), "/Shared.png");
    EXPECT_EQ(CComQIPtr<IPartImage>(resources[2])->GetImageProperties(&type), S_OK);
    EXPECT_TRUE(type == L"image/jpeg");
    EXPECT_EQ(ContentOf(*CComQIPtr<IPartColorProfile>(resources[4])), "icc");
    EXPECT_EQ(ContentOf(*CComQIPtr<IPartResourceDictionary>(resources[5])), "dict");
    // A resource of an unknown kind is still offered, with nothing but the base interface.
    EXPECT_EQ(ContentOf(*CComQIPtr<IPartBase>(resources[6])), "other");
}

TEST_F(PipelineTest, NewResourcesAreWrittenOnceWithTheirTypesAndRelationships)
{
    CComPtr<IUnknown> font;
    CComQIPtr<IPartImage> image;
    m_filter.onPage = [&](IFixedPage& page) {
        // Both parts are made at the first page and set again on the second, by which time they
        // have been written. The font must still be readable then.
        if (!font)
        {
            font = New(CXString(kFontName).GetString(), IID_IPartFont, kFont);
            image = New(L"Picture.png", IID_IPartImage, "tiff");
            RETURN_IF_FAILED(image->SetImageContent(L"image/TIFF"));
        }
        EXPECT_EQ(ContentOf(*CComQIPtr<IPartBase>(font)), kFont);
        RETURN_IF_FAILED(page.SetPagePart(font));
        // Setting the same part twice must not add a second relationship; the list of targets
        // below holds it once.
        RETURN_IF_FAILED(page.SetPagePart(font));
        RETURN_IF_FAILED(page.SetPagePart(image));
        return m_filter.SendPage(page);
    };
    ASSERT_EQ(Run(XpsJob(kOpenXps).Document().Page().Page()).reason, "");

    const Package package(output);
    EXPECT_EQ(ReadZip(output).at(kFontName + 1), Obfuscated(kFont));
    EXPECT_EQ(package.ContentType(PartName(kFontName)), ContentTypes::kObfuscatedFont);
    // The type that the filter set wins over the .png extension, and comes out in lower case.
    EXPECT_EQ(package.ContentType(PartName("/Picture.png")), "image/tiff");
    for (const char* page : {kFirstPage, "Documents/1/Pages/2.fpage"})
    {
        EXPECT_TRUE(package.RelationshipsOf(PartName(page)).Targets(kOpenXps.requiredResource) ==
                    (std::vector{PartName(kFontName), PartName("/Picture.png")}));
    }
}

TEST_F(PipelineTest, ADroppedPageTakesWhatOnlyItNeededWithIt)
{
    m_filter.onPage = [&](IFixedPage& page) {
        // The count already includes the page at hand, so the first page is the one that is not
        // sent. S_OK makes this a dropped page and not a failure.
        return m_filter.GetFixedPageCount() == 1 ? S_OK : m_filter.SendPage(page);
    };
    ASSERT_EQ(Run(RichJob()).reason, "");

    EXPECT_EQ(PageNamesOf(output), "/Documents/1/Pages/2.fpage /Documents/2/Pages/1.fpage ");
    const ZipEntries entries = ReadZip(output);
    // The second page needs this picture too, so it stays. The names below were needed by the
    // first page alone.
    EXPECT_TRUE(entries.contains("Shared.png"));
    for (const char* gone : {kFirstPage, "First.jpg", "Page.xml", kFontName + 1})
    {
        EXPECT_FALSE(entries.contains(gone)) << gone;
    }
}

TEST_F(PipelineTest, AFilterCanRebuildTheWholeStructure)
{
    m_filter.onSequence = [&](IFixedDocumentSequence&) {
        return m_filter.SendSequence(
            *CComQIPtr<IFixedDocumentSequence>(New(L"/New.fdseq", IID_IFixedDocumentSequence, "")));
    };
    m_filter.onDocument = [&](IFixedDocument&) {
        return m_filter.SendDocument(*CComQIPtr<IFixedDocument>(New(L"/New.fdoc", IID_IFixedDocument, "")));
    };
    // The copy needs a name of its own, as the original is sent after it. Its resources are set
    // before it is sent, since a page is written when it is sent.
    m_filter.onPage = [&](IFixedPage& page) {
        const CComQIPtr<IFixedPage> copy(New(L"/Copy.fpage", IID_IFixedPage, ContentOf(page)));
        RETURN_IF_FAILED(CResourceCopier().CopyPageResources(&page, copy));
        RETURN_IF_FAILED(m_filter.SendPage(*copy));
        return m_filter.SendPage(page);
    };
    ASSERT_EQ(Run(XpsJob().Part("/A.bin", "a").Document().Page("", {"/A.bin"})).reason, "");

    EXPECT_EQ(PageNamesOf(output), "/Copy.fpage /Documents/1/Pages/1.fpage ");
    EXPECT_TRUE(Package(output).RelationshipsOf(PartName("/Copy.fpage")).FirstTarget(kXps.requiredResource));
    EXPECT_FALSE(ReadZip(output).contains("Job.fdseq"));
    EXPECT_EQ(ComplaintsAbout(output), "");
    // Both output pages must look like the input's only page, which fails if the copy lost its
    // markup or its resources.
    EXPECT_TRUE(RenderPages(output) == std::vector(2, RenderPages(input).at(0)));
}

TEST_F(PipelineTest, ANewPartMayReplaceAnInputPartButNotOneAlreadyWritten)
{
    m_filter.onPage = [&](IFixedPage& page) {
        if (m_filter.GetFixedPageCount() == 1)
        {
            // This part is neither set nor sent, so it does not use up its name, and the next line
            // can make another one with it.
            New(L"/Page.xml", IID_IPartPrintTicket, "abandoned");
            RETURN_IF_FAILED(
                page.SetPrintTicket(CComQIPtr<IPartPrintTicket>(New(L"/Page.xml", IID_IPartPrintTicket, "new"))));
        }
        else
        {
            // All three names were written by now: the ticket and the picture with the first page,
            // the sequence before it. Case does not matter, so /PAGE.xml is /Page.xml.
            for (const wchar_t* taken : {L"/PAGE.xml", L"/Shared.png", L"/Job.fdseq"})
            {
                EXPECT_EQ(THROWN_HR(New(taken, IID_IPartImage, "")), OPC_E_DUPLICATE_PART);
            }
            EXPECT_EQ(THROWN_HR(New(L"/_rels/.rels", IID_IPartImage, "")), OPC_E_NONCONFORMING_URI);
            EXPECT_EQ(THROWN_HR(New(L"/x", IID_IStream, "")), E_NOINTERFACE);
        }
        return m_filter.SendPage(page);
    };
    ASSERT_EQ(Run(RichJob()).reason, "");
    EXPECT_EQ(ReadZip(output).at("Page.xml"), "new");
}

TEST_F(PipelineTest, PartsThatSharedAReplacedTicketKeepTheOldOne)
{
    m_filter.onSequence = [&](IFixedDocumentSequence& sequence) {
        // The new ticket has the name of the one that the sequence, the document and the page
        // share. The sequence must get the new one while the other two still find the old content.
        sequence.SetPrintTicket(CComQIPtr<IPartPrintTicket>(New(L"/T.xml", IID_IPartPrintTicket, "new")));
        return m_filter.GetConsumer()->SendFixedDocumentSequence(&sequence);
    };
    m_filter.onDocument = [&](IFixedDocument& document) {
        return m_filter.GetConsumer()->SendFixedDocument(&document);
    };
    ASSERT_EQ(Run(XpsJob().Part("/T.xml", "old").JobTicket("/T.xml").Document("/T.xml").Page("/T.xml")).reason, "");

    const Package package(output);
    const auto ticketOf = [&](const char* part) {
        const std::vector<BYTE> ticket =
            package.Read(package.RelationshipsOf(PartName(part)).FirstTarget(kXps.printTicket).value());
        return std::string(ticket.begin(), ticket.end());
    };
    EXPECT_EQ(ticketOf("Job.fdseq"), "new");
    EXPECT_EQ(ticketOf("Documents/1/Document.fdoc"), "old");
    EXPECT_EQ(ticketOf(kFirstPage), "old");
    // Sequence, document, page and two tickets. Both tickets cannot be called /T.xml, so one of
    // them is stored under another name.
    EXPECT_EQ(package.PartNames().size(), 5u);
}

TEST(Pipeline, AFaultOfTheOutputFailsTheJobEvenWhereTheFilterIgnoresIt)
{
    using Deed = void (*)(HookedXpsFilter&, IFixedPage&);
    const std::string alreadyWritten = "a part named /Documents/1/Pages/1.fpage has already been written";
    // The fourth case makes two parts whose names differ only in case, which is possible while
    // neither is written. /a.png goes out first, so the page's own /A.png is the one refused. In
    // the last case the disk is full only until the hook returns, so the fault has to be
    // remembered after that.
    const std::pair<Deed, std::string> cases[] = {
        {[](HookedXpsFilter&, IFixedPage&) {}, "a filter sent no pages"},
        {[](HookedXpsFilter& filter, IFixedPage& page) {
             filter.SendPage(page);
             filter.SendPage(page);
         },
         alreadyWritten},
        {[](HookedXpsFilter& filter, IFixedPage& page) {
             CComPtr<IPrintWriteStream> stream;
             page.GetWriteStream(&stream);
             filter.SendPage(page);
             WriteText(*stream, "too late");
         },
         alreadyWritten},
        {[](HookedXpsFilter& filter, IFixedPage& page) {
             page.SetPagePart(NewPart(*filter.GetConsumer(), L"/A.png", IID_IPartImage, ""));
             filter.GetConsumer()->SendXpsUnknown(NewPart(*filter.GetConsumer(), L"/a.png", IID_IPartImage, ""));
             filter.SendPage(page);
         },
         "a part named /A.png has already been written"},
        {[](HookedXpsFilter& filter, IFixedPage& page) {
             const PlatformHost::ScopedCallFailure fullDisk("WriteFile", HRESULT_FROM_WIN32(ERROR_DISK_FULL));
             page.SetPagePart(NewPart(*filter.GetConsumer(), L"/A.png", IID_IPartImage, "png"));
             filter.SendPage(page);
         },
         "the file cannot be written"},
    };
    for (const auto& testCase : cases)
    {
        TestPipeline test;
        HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
        filter.onPage = [&](IFixedPage& page) {
            testCase.first(filter, page);
            // S_OK whatever happened, so the failure must come from the pipeline's own record of
            // the fault.
            return S_OK;
        };
        const PlatformHost::PipelineResult result = test.Run(XpsJob::WithPages(1));
        EXPECT_EQ(result.reason, testCase.second);
        EXPECT_EQ(result.file, test.output);
        EXPECT_TRUE(FAILED(result.status) && test.LeftNothingBehind());
    }
}

// A filter takes a picture or a font that it could not open for one that is damaged, and may print on without it.
TEST(Pipeline, AJobInWhichOpenFilesRanOutFailsWhateverTheFilterMadeOfIt)
{
    const TemporaryFolder pictures;
    const std::filesystem::path picture = pictures / "picture.png";
    WriteFile(picture, "png");
    TestPipeline test;
    HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
    filter.onPage = [&](IFixedPage& page) {
        const PlatformHost::ScopedCallFailure noDescriptor("SHCreateStreamOnFileW",
                                                           HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES));
        CComPtr<IStream> stream;
        // The result is ignored and the page sent as if nothing had happened. The job must fail
        // all the same, name the picture, and not blame the filter.
        SHCreateStreamOnFileW(FromUtf8(picture.native()).c_str(), STGM_READ, &stream);
        return filter.SendPage(page);
    };

    const PlatformHost::PipelineResult result = test.Run(XpsJob::WithPages(1));
    EXPECT_EQ(result.status, HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES));
    EXPECT_EQ(result.file, picture);
    EXPECT_EQ(result.reason, "too many open files");
    EXPECT_FALSE(result.isFromFilter);
    EXPECT_TRUE(test.LeftNothingBehind());
}

TEST(Pipeline, AJobThatCannotBePrintedIsRefused)
{
    // A missing ticket or resource refuses the job, though a missing target of an unknown
    // relationship does not, as RichJob shows. One byte above the limit is the smallest structure
    // part that is refused.
    const std::pair<XpsJob, std::string> cases[] = {
        {XpsJob().Document(), "the job has no pages"},
        {XpsJob().Document().Page().Page("/Gone.xml"), "the part /Gone.xml is missing"},
        {XpsJob().Document().Page("", {"/Gone.png"}), "the part /Gone.png is missing"},
        {XpsJob::WithPages(1).Part("/Big.xml", std::string(kMaxStructurePartSize + 1, ' ')).JobTicket("/Big.xml"),
         "the part /Big.xml is larger than 16 MiB"},
    };
    for (const auto& [job, reason] : cases)
    {
        TestPipeline test;
        test.Add<HookedXpsFilter>();
        const PlatformHost::PipelineResult result = test.Run(job);
        EXPECT_EQ(result.reason, reason);
        EXPECT_EQ(result.file, test.input);
        EXPECT_TRUE(test.LeftNothingBehind());
    }
}

TEST_F(PipelineTest, AFiltersFailureLeavesAnEarlierOutputAsItWas)
{
    m_filter.onPage = [](IFixedPage&) { return E_ABORT; };
    // Written before the run, so that a failed job has an earlier output to spare.
    WriteFile(output, "earlier");

    const PlatformHost::PipelineResult result = Run(XpsJob::WithPages(1));
    EXPECT_EQ(result.status, E_ABORT);
    EXPECT_EQ(result.reason, "a filter failed with 0x80004004");
    EXPECT_TRUE(result.isFromFilter);
    EXPECT_EQ(ReadFile(output), "earlier");
}

TEST(PipelinePropertyBag, KeepsTheFirstValueOfANameUntilItIsDeleted)
{
    const CComPtr<IPrintPipelinePropertyBag> bag = PlatformHost::CreatePipelinePropertyBag();
    const CComVariant first(L"first");
    const CComVariant second(L"second");
    CComVariant value;

    EXPECT_EQ(bag->AddProperty(L"Name", &first), S_OK);
    // Adding is not replacing: a name must be deleted before it can take another value.
    EXPECT_EQ(bag->AddProperty(L"Name", &second), HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    ASSERT_EQ(bag->GetProperty(L"Name", &value), S_OK);
    EXPECT_STREQ(value.bstrVal, L"first");

    value = {};
    EXPECT_TRUE(bag->DeleteProperty(L"Name"));
    // The answer tells whether there was anything to delete, so the second call says no.
    EXPECT_FALSE(bag->DeleteProperty(L"Name"));
    EXPECT_EQ(bag->GetProperty(L"Name", &value), E_ELEMENT_NOT_FOUND);
}
