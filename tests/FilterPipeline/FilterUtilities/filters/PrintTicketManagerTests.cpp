/*
 * Checks how job, document and page print tickets are merged, cached and read back, and how
 * printer capabilities are requested. Many tests run an XpsJob through a TestPipeline whose
 * HookedXpsFilter merges a part in its callback, inspects the manager while that part is current,
 * and then sends the part on. The others drive a manager directly, without a pipeline. Caching is
 * observed from outside, by counting calls to the platform's print ticket functions while a scoped
 * hook is in place.
 */
#include "TicketFixtures.h"

#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "host/CallHooks.h"
#include "host/Identity.h"
#include "printschema/PrintCapabilitiesXmlDocument.h"
#include "support/CarriedSettings.h"
#include "support/FakeParts.h"
#include "support/QueueBag.h"
#include "support/TestPipeline.h"

using namespace SchemaXml;
using namespace PlatformHost;
using Platform::Make;

namespace
{

constexpr LPCWSTR kDuplex = L"JobDuplexAllDocumentsContiguously";

// The hook's lambda captures this, so a counter has to stay where it was built. It answers S_OK
// after counting, and the tests that count still expect real merged tickets and capabilities.
struct CallCount
{
    explicit CallCount(const char* call) : hook(call, [this] { return ++calls, S_OK; }) {}

    // Declared before the hook because members are initialised in this order: the count is zero
    // before a hooked call can raise it, and it outlives the hook on destruction.
    int calls = 0;
    ScopedCallHook hook;
};

// A manager on the example printer, outside any pipeline.
struct OpenManager : PrintTicketManager
{
    // Initialisation happens in the body because it needs the printer's name and the token's
    // handle, and those members are built after the base class but before the body runs.
    OpenManager()
    {
        const auto ticket = CreatePrintReadStream(ExamplePrinter().defaultTicket);
        EXPECT_EQ(Initialize(ticket, CComBSTR(printer.Name()), token.Handle()), S_OK);
    }

    ScopedPrinter printer{ExamplePrinter()};
    UserToken token{L"ada", L"LAB"};
};

// Has readable content but answers E_ELEMENT_NOT_FOUND for its URI, so a merge can't be recognised
// by the ticket's name. GetStream makes a new stream on every call, which lets each reader start
// at the first byte.
class NamelessTicket final : public Platform::ComObject<IPartPrintTicket>
{
public:
    explicit NamelessTicket(std::string xml) : m_xml(std::move(xml)) {}

    HRESULT GetUri(BSTR*) override { return E_ELEMENT_NOT_FOUND; }
    HRESULT GetStream(IPrintReadStream** stream) override { return CreatePrintReadStream(m_xml).CopyTo(stream); }

private:
    std::string m_xml;
};

int ImageableWidth(IXMLDOMDocument2* capabilities)
{
    // Starts at 0 so that a query which leaves it alone gives a width that none of the tests
    // expects.
    int width = 0;
    PrintCapabilitiesXmlDocument(capabilities).QueryNodeValue(L"//*[@name='psk:ImageableSizeWidth']", &width);
    return width;
}

// Merges each page, and collects what `read` makes of the manager then.
std::vector<std::string> ReadOnEachPage(TestPipeline& test, const XpsJob& job, auto read)
{
    std::vector<std::string> answers;
    // The callback refers to locals of this function, so the job has to be run before the function
    // returns.
    HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
    filter.onPage = [&](IFixedPage& page) {
        // A failed merge leaves the callback before anything is collected, so the answers come out
        // shorter than the job's pages and the caller's comparison fails too.
        RETURN_IF_FAILED(filter.GetPTManagerPtr()->MergeAndValidatePartPrintTicket(&page));
        answers.push_back(read(*filter.GetPTManagerPtr()));
        return filter.SendPage(page);
    };
    EXPECT_EQ(test.Run(job).status, S_OK);
    return answers;
}

} // namespace

// Five pages, three distinct tickets and two documents. Merging a page depends on the document's
// ticket below it, so /Page.xml gives Monochrome in the first document and Color in the second,
// and its merge can be shared within a document but not across them.
TEST(PrintTicketManager, PagesThatShareATicketShareOneMergeInEachDocument)
{
    XpsJob job;
    job.Part("/Job.xml", Ticket(Choose("JobDuplexAllDocumentsContiguously", "TwoSidedShortEdge")))
        .Part("/Mono.xml", Ticket(Choose("PageOutputColor", "Monochrome")))
        .Part("/Page.xml", Ticket(Choose("PageOrientation", "Landscape")))
        .JobTicket("/Job.xml");
    // The second page and the second document carry no ticket and cost no merge: one for the job,
    // one for /Mono.xml and one for /Page.xml in each of the two documents make 4.
    job.Document("/Mono.xml").Page("/Page.xml").Page().Page("/Page.xml").Document().Page("/Page.xml").Page("/Page.xml");

    TestPipeline test;
    const CallCount merges("PTMergeAndValidatePrintTicket");
    const auto pages = ReadOnEachPage(test, job, [](PrintTicketManager& manager) {
        IXMLDOMDocument2* page = manager.GetPtrToPagePrintTicketForReading();
        // Read before the deletions below, which edit the same documents that these pointers lead
        // to.
        std::string settings = OptionOf(page, L"psk:", L"PageOrientation") + " " +
                               OptionOf(page, L"psk:", L"PageOutputColor") + " " +
                               OptionOf(manager.GetPtrToJobPrintTicketForReading(), L"psk:", kDuplex);

        // What a filter does to the held tickets reaches neither the cache nor later merges.
        PrintTicketXmlDocument(page).DeleteFeatureNodeIfExists(L"psk:", L"PageOrientation");
        // The second page has no ticket of its own, so its Monochrome has to come from the
        // document level. It would be lost if this deletion on the first page lasted.
        PrintTicketXmlDocument(manager.GetPtrToDocPrintTicketForReading())
            .DeleteFeatureNodeIfExists(L"psk:", L"PageOutputColor");
        return settings;
    });

    EXPECT_EQ(pages, (std::vector<std::string>{
                         "Landscape Monochrome TwoSidedShortEdge", "Portrait Monochrome TwoSidedShortEdge",
                         "Landscape Monochrome TwoSidedShortEdge", "Landscape Color TwoSidedShortEdge",
                         "Landscape Color TwoSidedShortEdge"}));
    EXPECT_EQ(merges.calls, 4) << "the job, the first document, and the page ticket once for each document";
}

// Two different tickets without a URI follow each other under the same document. If the missing
// name served as a cache key, the second page would read Landscape again.
TEST(PrintTicketManager, PageTicketsWithoutAUriShareNoMerge)
{
    OpenManager manager;
    // The sequence and the document go first, since a page is merged on top of the levels above
    // it.
    ASSERT_EQ(manager.MergeAndValidatePartPrintTicket(Make<FakeContainer<IFixedDocumentSequence>>().p), S_OK);
    ASSERT_EQ(manager.MergeAndValidatePartPrintTicket(Make<FakeContainer<IFixedDocument>>().p), S_OK);
    for (const char* orientation : {"Landscape", "Portrait"})
    {
        const auto page = Make<FakePage>();
        page->ticket = Make<NamelessTicket>(Ticket(Choose("PageOrientation", orientation)));
        ASSERT_EQ(manager.MergeAndValidatePartPrintTicket(page.p), S_OK);
        EXPECT_EQ(OptionOf(manager.GetPtrToPagePrintTicketForReading(), L"psk:", L"PageOrientation"), orientation);
    }
}

// Bounds the cache by size. The running count after each page shows which merges were repeated.
TEST(PrintTicketManager, LargeMergedPageTicketsDoNotPileUp)
{
    // Every merged ticket repeats this, so two of them fit in the cache.
    XpsJob job;
    // The parameter sits in the job's ticket and is inherited, which makes every merged page
    // ticket large although the page tickets themselves are empty.
    job.Part("/Job.xml", Ticket(ParameterInit("nk:JobNoravDriverData", Value(std::string(1'500'000, 'A')))));
    job.JobTicket("/Job.xml").Part("/A.xml", Ticket()).Part("/B.xml", Ticket()).Part("/C.xml", Ticket());
    job.Document().Page("/A.xml").Page("/B.xml").Page("/A.xml").Page("/C.xml").Page("/A.xml").Page("/C.xml");

    TestPipeline test;
    const CallCount merges("PTMergeAndValidatePrintTicket");
    // The job's own merge makes the first count 2. B raises it to 3 and the second A is a hit; C
    // makes it 4 and pushes A out, so A costs a fifth merge, while C is still held for the last
    // page.
    EXPECT_EQ(ReadOnEachPage(test, job, [&](PrintTicketManager&) { return std::to_string(merges.calls); }),
              (std::vector<std::string>{"2", "3", "3", "4", "5", "5"}));
}

// The same keyword namespace is bound to k in the default ticket and to psk in the page's. The two
// names have to be matched by namespace, or the default's Portrait would stand beside the page's
// Landscape and could be found first.
TEST(PrintTicketManager, TheDefaultTicketsPrefixesDoNotHideThePagesSettings)
{
    PrinterDefinition printer = ExamplePrinter();
    printer.defaultTicket =
        Ticket(Feature("k:PageOrientation", Option("k:Portrait")),
               Declaration("psf", PrintSchema::FRAMEWORK_URI) + Declaration("k", PrintSchema::KEYWORDS_URI));
    XpsJob job;
    // The second page has no ticket, so it shows that the default's setting is also found through
    // the unusual prefix.
    job.Part("/Page.xml", Ticket(Choose("PageOrientation", "Landscape"))).Document().Page("/Page.xml").Page();

    TestPipeline test(printer);
    const auto pages = ReadOnEachPage(test, job, [](PrintTicketManager& manager) {
        TicketView view;
        manager.GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, view);
        PrintSchema::PageOrientation::EOrientationOption orientation;
        EXPECT_EQ(view.GetOrientationSetting(orientation), S_OK);
        return orientation == PrintSchema::PageOrientation::Landscape ? "landscape" : "portrait";
    });
    EXPECT_EQ(pages, (std::vector<std::string>{"landscape", "portrait"}));
}

// The printer's default ticket asks for a passcode in every case. It survives if the job has no
// ticket or asks for one itself; a job ticket that is silent about it removes it. An option
// written without its prefix does not count as asking.
TEST(PrintTicketManager, TheUsersPasscodeLocksOnlyAJobThatAsksForOneOrHasNoTicket)
{
    const std::string passcode = Feature("psk11:JobPasscode", Option("psk:On"));
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "On"},
        {Ticket(passcode), "On"},
        {Ticket(), "-"},
        {Ticket("", PublicDeclarations()), "-"},
        {Ticket(Feature("psk11:JobPasscode", Option("On"))), "-"},
    };
    for (const auto& [ticket, expected] : cases)
    {
        PrinterDefinition printer = ExamplePrinter();
        printer.defaultTicket = Ticket(passcode);
        XpsJob job = XpsJob::WithPages(1);
        // No ticket at all and an empty ticket are different cases with opposite results, hence
        // the optional.
        if (ticket)
        {
            job.Part("/Job.xml", *ticket).JobTicket("/Job.xml");
        }
        TestPipeline test(printer);
        const auto pages = ReadOnEachPage(test, job, [](PrintTicketManager& manager) {
            return OptionOf(manager.GetPtrToJobPrintTicketForReading(), L"psk11:", L"JobPasscode") +
                   OptionOf(manager.GetPtrToDocPrintTicketForReading(), L"psk11:", L"JobPasscode");
        });
        // The reader joins the job's and the document's option, so the expected text is doubled:
        // "OnOn" or "--". Both levels have to agree.
        EXPECT_EQ(pages, std::vector{std::string(expected) + expected}) << ticket.value_or("no ticket");
    }
}

// The page merge is made to fail after the document was merged. The page level must then be empty
// and its changed flag cleared, while the document keeps its ticket and its flag.
TEST(PrintTicketManager, AFailedMergeLeavesItsLevelEmptyAndClearsTheFlagsFromThereDown)
{
    TestPipeline test;
    HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
    const NativeXmlConfigurationFeatureSet nothingConfigured(QueueBag().queue);
    filter.onPage = [&](IFixedPage& page) {
        PrintTicketManager& manager = *filter.GetPTManagerPtr();
        TicketView view(&manager);
        // A valid level without a merged ticket is pending, whereas a scope outside the
        // enumeration is an invalid argument.
        EXPECT_EQ(manager.GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, view), E_PENDING);
        EXPECT_EQ(manager.GetSnapshotOfCurrentMergedPartPrintTicket(EPrintTicketScope(3), view), E_INVALIDARG);
        // This reads the ticket from the part itself, so it works before the page has been merged.
        EXPECT_EQ(BodyOf(*manager.GetCopyOfCurrentPrintTicketFromPart(&page)), Choose("PageOrientation", "Landscape"));
        // Both flags are raised first, so that a cleared one can be told from one that was never
        // set.
        manager.SetDocPtChangedFlag(true);
        manager.SetPagePtChangedFlag(true);

        // Placed after the successful calls because it refuses merges from here until the callback
        // returns.
        const ScopedCallFailure refusal("PTMergeAndValidatePrintTicket", E_ACCESSDENIED);
        EXPECT_EQ(manager.MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(&page, &nothingConfigured, true),
                  E_ACCESSDENIED);
        EXPECT_EQ(manager.GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, view), E_PENDING);
        EXPECT_EQ(manager.GetSnapshotOfCurrentMergedPartPrintTicket(kPTDocumentScope, view), S_OK);
        EXPECT_TRUE(manager.GetDocPtChangedFlag());
        EXPECT_FALSE(manager.GetPagePtChangedFlag());
        // The page is sent on in spite of the refused merge, which is why the run still ends with
        // S_OK.
        return filter.SendPage(page);
    };
    XpsJob job;
    job.Part("/Page.xml", Ticket(Choose("PageOrientation", "Landscape"))).Document().Page("/Page.xml");
    EXPECT_EQ(test.Run(job).status, S_OK);
}

// Each row gives a queue configuration and a job ticket, and compares the settings that remain on
// both pages. EnforcedSetting replaces the job's choice and EnforcedDefault leaves it, except that
// TwoSidedAny also turns a one-sided job two-sided. With the same kind of configuration but
// enforcement off, the last row keeps the job's settings.
TEST(PrintTicketManager, TheQueuesConfigurationIsEnforcedOnEveryPage)
{
    const auto sides = [](const char* value, const char* behavior) {
        return Configured("2-SidedPrinting", value, behavior);
    };
    const auto others = [](const char* behavior) {
        return Configured("ImagesPerPage", "6", behavior) +
               Configured("JobIdentification", "PrintIdInMarginsFirstPageOnly", behavior);
    };
    // The configuration, whether it is enforced and the job's sides; then sides, pages per sheet and identification.
    const std::tuple<std::string, bool, const char*, std::array<int, 3>> cases[] = {
        {sides("TwoSidedAny", "EnforcedDefault"), true, "OneSided", {1, 1, 0}},
        {sides("TwoSidedAny", "EnforcedSetting"), true, "TwoSidedShortEdge", {2, 1, 0}},
        {sides("TwoSidedLongEdge", "EnforcedDefault") + others("EnforcedDefault"), true, "OneSided", {0, 1, 0}},
        {sides("OneSided", "EnforcedSetting") + others("EnforcedSetting"), true, "TwoSidedLongEdge", {0, 6, 3}},
        {sides("TwoSidedShortEdge", "EnforcedSetting") + others("EnforcedSetting"), false, "OneSided", {0, 1, 0}},
    };
    // Under TwoSidedAny a OneSided job becomes 1, but a TwoSidedShortEdge job stays 2, because it
    // is already two-sided. An enforced OneSided turns TwoSidedLongEdge into 0 and brings 6 pages
    // per sheet with it.
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::get<0>(row));
        const NativeXmlConfigurationFeatureSet configuration(QueueBag(QueueConfiguring(std::get<0>(row))).queue);
        TestPipeline test;
        HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
        // Generic because the sequence, the document and the page have different interfaces. The
        // three callbacks use it so that the configuration is applied at every level before the
        // part is sent on.
        const auto merge = [&](auto& part) {
            return filter.GetPTManagerPtr()->MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
                &part, &configuration, std::get<1>(row));
        };
        filter.onSequence = [&](IFixedDocumentSequence& sequence) {
            RETURN_IF_FAILED(merge(sequence));
            return filter.GetConsumer()->SendFixedDocumentSequence(&sequence);
        };
        filter.onDocument = [&](IFixedDocument& document) {
            RETURN_IF_FAILED(merge(document));
            return filter.GetConsumer()->SendFixedDocument(&document);
        };
        filter.onPage = [&](IFixedPage& page) {
            TicketView view;
            RETURN_IF_FAILED(merge(page));
            RETURN_IF_FAILED(filter.GetPTManagerPtr()->GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, view));
            PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption duplex;
            PrintSchema::JobIdentification::EJobIdentificationOption jobId;
            PrintSchema::NUp::NUpData nUp;
            // These getters can answer S_FALSE and still write a default, so the written values
            // are compared and not the return codes.
            view.GetDuplexSetting(duplex);
            view.GetJobIdSetting(jobId);
            view.GetNUpSettings(nUp);
            EXPECT_EQ((std::array<int, 3>{duplex, nUp.pagesPerSheet, jobId}), std::get<3>(row));
            return filter.SendPage(page);
        };

        XpsJob job;
        job.Part("/Job.xml", Ticket(Choose("JobDuplexAllDocumentsContiguously", std::get<2>(row))));
        // The second document repeats the job's ticket at the document and page levels. Enforcing
        // the configuration on the job alone would let these lower tickets bring the old settings
        // back.
        job.JobTicket("/Job.xml").Document().Page().Document("/Job.xml").Page("/Job.xml");
        EXPECT_EQ(test.Run(job).status, S_OK);
        // The settings are compared inside the page callback, so both pages must have come
        // through.
        EXPECT_EQ(filter.GetFixedPageCount(), 2U);
    }
}

// Counts how often the provider is asked. The first size costs two requests, its repetition none
// and a new size one more, which gives the totals 2, 2 and 3.
TEST(PrintTicketManager, AsksForTheCapabilitiesOfEachTicketAndSizeOnce)
{
    OpenManager manager;
    const CallCount requests("PTGetPrintCapabilities");
    const std::tuple<int, int, int> sizes[] = {{210000, 297000, 2}, {210000, 297000, 2}, {120000, 180000, 3}};
    CComPtr<IXMLDOMDocument2> capabilities;
    for (const auto& [width, height, requestsSoFar] : sizes)
    {
        ASSERT_EQ(manager.GetCapabilitiesUsingSpecifiedMediaSize(width, height, &capabilities), S_OK);
        EXPECT_EQ(ImageableWidth(capabilities), width);
        EXPECT_EQ(requests.calls, requestsSoFar);
    }

    // Without a ticket or a size this is a separate cache entry: the first call adds the fourth
    // request and the second is answered from memory.
    manager.GetCapabilities(nullptr, &capabilities);
    manager.GetCapabilities(nullptr, &capabilities);
    EXPECT_EQ(ImageableWidth(capabilities), 215900);
    EXPECT_EQ(requests.calls, 4);
    // Clearing drops that entry, so the same question reaches the provider again.
    manager.ClearPerJobInMemoryDomDocumentCaches();
    manager.GetCapabilities(nullptr, &capabilities);
    EXPECT_EQ(requests.calls, 5);
}

TEST(PrintTicketManager, NeedsItsArgumentsAndItsProvider)
{
    PrintTicketManager empty;
    CComPtr<IXMLDOMDocument2> answer;
    EXPECT_EQ(empty.Initialize(nullptr, CComBSTR(L"Printer"), nullptr), E_POINTER);
    EXPECT_EQ(empty.Initialize(CreatePrintReadStream(Ticket()), nullptr, nullptr), E_INVALIDARG);
    // This manager was never successfully initialised, so it has no provider to ask.
    EXPECT_EQ(empty.GetCapabilitiesUsingSpecifiedMediaSize(1, 1, &answer), E_POINTER);

    OpenManager source;
    // Copying hands the provider over: afterwards the source answers E_POINTER and the copy works.
    // Don't use a manager again once it has been copied from.
    PrintTicketManager copy(source);
    EXPECT_EQ(source.GetCapabilities(nullptr, &answer), E_POINTER);
    EXPECT_EQ(copy.GetCapabilities(nullptr, &answer), S_OK);
}

// The job definition holds a job name and a user but no domain, so LAB can only come from the
// token.
TEST(PrintTicketManager, NamesTheJobItsUserAndTheDomainOfItsToken)
{
    OpenManager manager;
    CXString job;
    CXString user;
    CXString domain;
    const auto read = [&](const JobDefinition& definition) {
        return manager.GetJobNameUserNameAndDomainName(manager.printer.AddJob(definition), manager.printer.Handle(),
                                                       job, user, domain);
    };
    EXPECT_EQ(read({L"Report", L"ada"}), S_OK);
    EXPECT_EQ(job + L"/" + user + L"/" + domain, L"Report/ada/LAB");
    // The job's name still holds "Report" from the first call, so the refused call has to reset
    // it.
    EXPECT_EQ(read({L"", L"ada"}), E_FAIL);
    EXPECT_EQ(job, L"");
}

// A keyword is looked up in the printer's capabilities. A known one gives its own width and marks
// a new size; otherwise the page size of 111000 is used and the mark stays off.
TEST(PrintTicketManager, ANewSizeByKeywordComesFromTheCapabilitiesOrFallsBackToThePageSize)
{
    OpenManager manager;
    // A keyword may come without a prefix, but a wrong prefix is not found. The one with quotes
    // and brackets must be treated as a plain name and not alter the XPath query. For
    // CustomMediaSize both widths are 111000, so only the flag separates a match from the
    // fallback.
    const std::tuple<PrintTicketManager*, std::string, int, bool> cases[] = {
        {&manager, "psk:ISOA5", 148000, true},        {&manager, "ISOA3", 297000, true},
        {&manager, "NK:Postcard4x6", 101600, true},   {&manager, "psk:CustomMediaSize", 111000, true},
        {&manager, "psk:Postcard4x6", 111000, false}, {&manager, "psk:x\"] | //*[@name=\"psk:ISOA5", 111000, false},
        {nullptr, "psk:ISOA5", 111000, false},
    };
    for (const auto& [owner, keyword, width, fits] : cases)
    {
        // Ends with the closing bracket, so the same text completes both the opening and the
        // closing tag.
        const std::string setting = "fit-to-new-size-print-ticket-keyword-api>";
        const std::string job = CarriedSettings::PublicSettings("<" + setting + keyword + "</" + setting);
        PrintSchema::OutputPaperSize::OutputPaperSizeData size;
        EXPECT_EQ(TicketView(owner).Show({CustomMediaSize(111000, 222000), job}).GetOutputPaperSizeSettings(size),
                  S_OK);
        EXPECT_EQ(std::pair(size.width, size.fitToNewSize), std::pair(width, fits)) << keyword;
    }
}
