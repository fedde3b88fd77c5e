#include "Device/NoravDriverPropertyBag.h"
#include "LowLevelFacilities/Throw.h"
#include "featureaccess/NativeComPrinterPropertyBagAccess.h"
#include "host/CallHooks.h"
#include "support/FakeParts.h"
#include "support/TestPipeline.h"

#include <gtest/gtest.h>

using Platform::Make;

namespace
{

constexpr wchar_t kTemporaryCopy[] = L"XPS_FP_FILESPEC_FOR_TEMP_COPY_OF_PRINT_READY_FILE_PASSED_IN_XPS_WRAPPER";

// All that a filter talks to. It feeds the parts of a script and logs what comes back, both in these letters:
// X the XPS document, S the sequence, D a document, P a page, U an unknown part; ! fails, and . is a close.
class Neighbours final : public Platform::ComObject<IInterFilterCommunicator, IPrintPipelineManagerControl,
                                                    IXpsDocumentProvider, IXpsDocumentConsumer, IPrintWriteStream>
{
public:
    std::string script;
    std::string received;
    CComPtr<IUnknown> otherReader;
    CComPtr<IUnknown> otherWriter;
    HRESULT shutdownReason = S_OK;

    HRESULT RequestReader(void** reader) override { return HandOut(otherReader, reader); }
    HRESULT RequestWriter(void** writer) override { return HandOut(otherWriter, writer); }
    HRESULT RequestShutdown(HRESULT reason, IImgErrorInfo*) override { return shutdownReason = reason; }

    HRESULT GetXpsPart(IUnknown** part) override
    {
        const char letter = script.c_str()[0];
        script.erase(0, 1);
        const std::map<char, CComPtr<IUnknown>> parts = {
            {'X', Make<FakeObject<IXpsDocument>>()},      {'S', Make<FakeContainer<IFixedDocumentSequence>>()},
            {'D', Make<FakeContainer<IFixedDocument>>()}, {'P', Make<FakePage>()->Identity()},
            {'U', Make<FakeObject<IUnknown>>()},          {'\0', nullptr},
        };
        return letter == '!' ? E_ABORT : parts.at(letter).CopyTo(part);
    }

    HRESULT SendXpsUnknown(IUnknown*) override { return Log('U', E_FAIL); }
    HRESULT SendXpsDocument(IXpsDocument*) override { return Log('X'); }
    HRESULT SendFixedDocumentSequence(IFixedDocumentSequence*) override { return Log('S'); }
    HRESULT SendFixedDocument(IFixedDocument*) override { return Log('D'); }
    HRESULT SendFixedPage(IFixedPage*) override { return Log('P'); }
    HRESULT CloseSender() override { return Log('.', E_FAIL); }
    HRESULT GetNewEmptyPart(const wchar_t*, REFIID, void**, IPrintWriteStream**) override { return E_NOTIMPL; }
    HRESULT WriteBytes(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    void Close() override { Log('.'); }

private:
    HRESULT HandOut(const CComPtr<IUnknown>& other, void** object)
    {
        return (other ? other : CComPtr<IUnknown>(Identity())).CopyTo(object);
    }

    HRESULT Log(char letter, HRESULT answer = S_OK)
    {
        received += letter;
        return answer;
    }
};

// Notes the end of its loop, and can shut itself down in its first hook.
template <typename Base>
class LoopFilter final : public Base
{
public:
    using Base::GetFixedDocumentCount;
    using Base::GetFixedPageCount;

    bool shutsDown = false;
    bool isFinalized = false;

private:
    HRESULT OnXpsDocument(IXpsDocument* document) override
    {
        if (shutsDown)
        {
            this->ShutdownOperation();
        }
        return Base::OnXpsDocument(document);
    }

    HRESULT OnFinalize() override
    {
        isFinalized = this->GetPTManagerPtr() != nullptr;
        return E_FAIL;
    }
};

// Notes each hook in the letters of Neighbours, and refuses a missing part as the default hooks do.
class HookLog final : public XpsInStreamOutFilterBase
{
public:
    using XpsFilterBase::GetFixedPageCount;

    std::string hooks;

private:
    HRESULT OnXpsDocument(IXpsDocument* document) override { return Note('X', document); }
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override { return Note('S', sequence); }
    HRESULT OnFixedDocument(IFixedDocument* document) override { return Note('D', document); }
    HRESULT OnFixedPage(IFixedPage* page) override { return Note('P', page); }

    HRESULT Note(char letter, const void* part)
    {
        hooks += letter;
        return part ? S_OK : E_POINTER;
    }
};

class BareFilter final : public MsRenderFilterBase
{
public:
    using MsRenderFilterBase::GetLiveness;
    using MsRenderFilterBase::GetPrinterName;
    using MsRenderFilterBase::GetPrintJobId;

    std::function<void()> work = [] {};

private:
    void StartOperation_throws() override { work(); }
};

class FilterRig
{
public:
    explicit FilterRig(PlatformHost::PrinterDefinition printer = ExamplePrinter()) : m_host(std::move(printer)) {}

    IPrintPipelinePropertyBag& Bag() { return m_host.pipeline.Properties(); }
    HRESULT Initialize(MsRenderFilterBase& filter) { return filter.InitializeFilter(neighbours, &Bag(), neighbours); }

    // An empty value removes the property.
    void Set(const wchar_t* name, const CComVariant& value)
    {
        Bag().DeleteProperty(name);
        if (value.vt != VT_EMPTY)
        {
            Bag().AddProperty(name, &value);
        }
    }

    const CComPtr<Neighbours> neighbours = Make<Neighbours>();

private:
    TestPipeline m_host;
};

class FilterBaseTest : public testing::Test, protected FilterRig
{};

} // namespace

TEST_F(FilterBaseTest, InitializationNeedsAllThreeArguments)
{
    const auto filter = Make<XpsFilterBase>();
    EXPECT_EQ(filter->InitializeFilter(nullptr, &Bag(), neighbours), E_POINTER);
    EXPECT_EQ(filter->InitializeFilter(neighbours, nullptr, neighbours), E_POINTER);
    EXPECT_EQ(filter->InitializeFilter(neighbours, &Bag(), nullptr), E_POINTER);
    EXPECT_EQ(filter->GetIPrintPipelinePropertyBagPtr(), nullptr);
    EXPECT_EQ(filter->InitializePrintTicketManager(), E_PENDING);
    EXPECT_EQ(filter->StartOperation(), E_PENDING);

    filter->RequestShutdown(E_ABORT);
    EXPECT_EQ(neighbours->shutdownReason, S_OK);
    ASSERT_EQ(Initialize(*filter), S_OK);
    filter->RequestShutdown(E_ABORT);
    EXPECT_EQ(neighbours->shutdownReason, E_ABORT);
}

TEST(FilterBase, AMissingOrMistypedPropertyFailsTheInitialization)
{
    for (const wchar_t* name : {L"PrinterName", L"PrinterHandle", L"UserSecurityToken", L"PrintJobId"})
    {
        FilterRig rig;
        const auto filter = Make<BareFilter>();
        rig.Set(name, {});
        EXPECT_EQ(rig.Initialize(*filter), E_ELEMENT_NOT_FOUND);
        rig.Set(name, true);
        EXPECT_EQ(rig.Initialize(*filter), DISP_E_TYPEMISMATCH);

        // What was read before the failure stays.
        EXPECT_EQ(filter->GetPrinterName().IsEmpty(), CXString(name) == L"PrinterName");
        EXPECT_EQ(filter->GetPrintJobId(), 0u);
    }
}

TEST_F(FilterBaseTest, EachBaseTestsItsNeighbours)
{
    const CComPtr<IUnknown> stream = PlatformHost::CreatePrintReadStream("");
    EXPECT_EQ(Initialize(*Make<BareFilter>()), E_NOTIMPL);
    EXPECT_EQ(Initialize(*Make<StreamFilterBase>()), E_NOINTERFACE);

    neighbours->otherWriter = stream;
    EXPECT_EQ(Initialize(*Make<XpsFilterBase>()), E_NOINTERFACE);
    EXPECT_EQ(Initialize(*Make<XpsInStreamOutFilterBase>()), E_NOINTERFACE);

    neighbours->otherWriter = nullptr;
    neighbours->otherReader = stream;
    EXPECT_EQ(Initialize(*Make<XpsFilterBase>()), E_NOINTERFACE);
    const auto filter = Make<StreamFilterBase>();
    ASSERT_EQ(Initialize(*filter), S_OK);
    EXPECT_EQ(filter->StartOperation(), E_NOTIMPL);
    EXPECT_EQ(filter->StartOperation(), E_NOTIMPL);
    EXPECT_EQ(neighbours->received, ".");
}

// This filter's CloseWriter is the base's own, which throws.
TEST(FilterBase, TheRunsFailureComesBeforeThatOfClosingTheWriter)
{
    const std::pair<void (*)(), HRESULT> cases[] = {
        {[] {}, E_NOTIMPL},
        {[] { THROW_HR(E_ABORT); }, E_ABORT},
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {[] { throw std::logic_error(""); }, E_FAIL},
        {[] { throw CAtlException{E_OUTOFMEMORY}; }, E_UNEXPECTED},
    };
    for (const auto& [work, expected] : cases)
    {
        const auto filter = Make<BareFilter>();
        filter->work = work;
        EXPECT_EQ(filter->StartOperation(), expected);
    }
}

TEST_F(FilterBaseTest, ShutdownCancelsAndDeletesTheTemporaryCopy)
{
    const auto filter = Make<BareFilter>();
    EXPECT_EQ(filter->GetLiveness().Continue(), S_OK);
    EXPECT_EQ(filter->ShutdownOperation(), S_OK);
    EXPECT_EQ(filter->GetLiveness().Continue(), HRESULT(0x8007003F));

    const TemporaryFolder folder;
    WriteFile(folder / "copy", "");
    Initialize(*filter);
    for (const CComVariant& value : {CComVariant(), CComVariant(ULONG(1)), CComVariant(L"/no/such/file"),
                                     CComVariant(CXString((folder / "copy").c_str()).ToBstr())})
    {
        EXPECT_TRUE(exists(folder / "copy"));
        Set(kTemporaryCopy, value);
        EXPECT_EQ(filter->ShutdownOperation(), S_OK);
    }
    EXPECT_FALSE(exists(folder / "copy"));
}

TEST(FilterBase, TheDestinationFollowsTheOutputFileOrThePort)
{
    const struct
    {
        const wchar_t* port;
        CComVariant outputFile;
        int destination;
        const wchar_t* fileName;
    } cases[] = {
        {L"LPT1:", {}, 2, L""},
        {L"X", ULONG(7), 2, L""},
        {L"NUL:", {}, 3, L""},
        {L"file:", L"", 4, L""},
        {L"C:\\out.prn", L"  ", 5, L"C:\\out.prn"},
        {L"nul:", L"D:\\job.prn", 6, L"D:\\job.prn"},
    };
    for (const auto& [port, outputFile, destination, fileName] : cases)
    {
        PlatformHost::PrinterDefinition printer;
        printer.port = port;
        FilterRig rig(printer);
        rig.Set(L"PrintOutputFileName", outputFile);
        const auto filter = Make<XpsFilterBase>();
        ASSERT_EQ(rig.Initialize(*filter), S_OK);

        EXPECT_EQ(filter->GetOutputDestinationEnum(), -1);
        EXPECT_EQ(filter->IsJobDefinitelyBeingPrintedToFile(), destination >= 4);
        EXPECT_EQ(filter->GetOutputDestinationEnum(), destination);
        EXPECT_EQ(filter->GetOutputFilenameIfKnown(), fileName);
    }
}

TEST_F(FilterBaseTest, TheDestinationIsDeterminedOnceEvenWithoutAPort)
{
    const auto filter = Make<XpsFilterBase>();
    ASSERT_EQ(Initialize(*filter), S_OK);
    const PlatformHost::ScopedCallFailure noPrinter("GetPrinterW", E_ACCESSDENIED);
    EXPECT_FALSE(filter->IsJobDefinitelyBeingPrintedToFile());

    Set(L"PrintOutputFileName", L"late.prn");
    EXPECT_FALSE(filter->IsJobDefinitelyBeingPrintedToFile());
    EXPECT_EQ(filter->GetOutputDestinationEnum(), MsRenderFilterBase::OUTPUT_DEST_NO_PORT);
}

TEST_F(FilterBaseTest, TheDriverBagIsMadeWhenItFirstCanBe)
{
    const auto filter = Make<XpsFilterBase>();
    ASSERT_EQ(Initialize(*filter), S_OK);
    CComVariant driverBag;
    ASSERT_EQ(filter->GetFromPrintPipelinePropertyBag(L"DriverPropertyBag", &driverBag), S_OK);

    Set(L"DriverPropertyBag", {});
    EXPECT_FALSE(filter->GetDriverPropertyBagAccess());
    EXPECT_TRUE(filter->GetQueuePropertyBagAccess());
    EXPECT_EQ(filter->GetOrCreateNoravDriverPropertyBagOnFirstUse(), nullptr);

    Set(L"DriverPropertyBag", driverBag);
    const NoravDriverPropertyBag* bag = filter->GetOrCreateNoravDriverPropertyBagOnFirstUse();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(bag->GetProductPdlDataXml().isEmpty());
    EXPECT_EQ(filter->GetOrCreateNoravDriverPropertyBagOnFirstUse(), bag);
}

TEST_F(FilterBaseTest, TheTicketManagerNeedsTheUsersTicket)
{
    const auto filter = Make<XpsFilterBase>();
    ASSERT_EQ(Initialize(*filter), S_OK);
    EXPECT_EQ(filter->InitializePrintTicketManager(), S_OK);
    EXPECT_NE(filter->GetPTManagerPtr(), nullptr);
    filter->UnInitializePrintTicketManager();

    const std::pair<CComVariant, HRESULT> cases[] = {
        {{}, E_ELEMENT_NOT_FOUND},
        {L"<PrintTicket/>", DISP_E_TYPEMISMATCH},
        {static_cast<IUnknown*>(nullptr), E_POINTER},
        {neighbours->Identity(), E_NOINTERFACE},
    };
    for (const auto& [value, expected] : cases)
    {
        Set(L"PerUserPrintTicket", value);
        EXPECT_EQ(filter->InitializePrintTicketManager(), expected);
        EXPECT_EQ(filter->GetPTManagerPtr(), nullptr);
    }
}

TEST_F(FilterBaseTest, ThePartLoopHoldsPartsBackUntilTheFirstPage)
{
    const struct
    {
        const char* script;
        const char* received;
        HRESULT result;
        DWORD documents;
        DWORD pages;
    } cases[] = {
        {"XSDPP", "XSDPP.", S_OK, 1, 2},   {"DSXDP", "XSDP.", S_OK, 2, 1}, {"XSDPDDPX", "XSDPDDPX.", S_OK, 3, 2},
        {"XSUDPU", "UXSDPU.", S_OK, 1, 1}, {"XSD", ".", S_OK, 1, 0},       {"SDP", ".", E_POINTER, 1, 0},
        {"XSP", "XS.", E_POINTER, 0, 0},   {"!", ".", E_ABORT, 0, 0},      {"XSDPP!P", "XSDPP.", E_ABORT, 1, 2},
    };
    for (const auto& [script, received, result, documents, pages] : cases)
    {
        SCOPED_TRACE(script);
        neighbours->script = script;
        neighbours->received.clear();
        const auto filter = Make<LoopFilter<XpsFilterBase>>();
        ASSERT_EQ(Initialize(*filter), S_OK);

        EXPECT_EQ(filter->StartOperation(), result);
        EXPECT_EQ(neighbours->received, received);
        EXPECT_EQ(filter->GetFixedDocumentCount(), documents);
        EXPECT_EQ(filter->GetFixedPageCount(), pages);
        EXPECT_EQ(filter->isFinalized, SUCCEEDED(result));
        EXPECT_EQ(filter->GetPTManagerPtr() == nullptr, SUCCEEDED(result));
    }
}

TEST_F(FilterBaseTest, ACancelledLoopTakesOneMorePartAndSucceeds)
{
    neighbours->script = "XSDPPP";
    const auto filter = Make<LoopFilter<XpsFilterBase>>();
    filter->shutsDown = true;
    ASSERT_EQ(Initialize(*filter), S_OK);

    EXPECT_EQ(filter->StartOperation(), S_OK);
    EXPECT_EQ(neighbours->received, "X.");
    EXPECT_EQ(neighbours->script, "P");
    EXPECT_TRUE(filter->isFinalized);
}

// A run that fails while the first page hands over the held parts still ends the hold for the filter.
TEST_F(FilterBaseTest, TheHoldEndsWithTheFirstPageEvenWhenAHeldPartFails)
{
    neighbours->script = "SDP";
    const auto filter = Make<HookLog>();
    ASSERT_EQ(Initialize(*filter), S_OK);
    EXPECT_EQ(filter->StartOperation(), E_POINTER);
    EXPECT_EQ(filter->hooks, "X");

    neighbours->script = "XP";
    filter->hooks.clear();
    EXPECT_EQ(filter->StartOperation(), S_OK);
    EXPECT_EQ(filter->hooks, "XP");
    EXPECT_EQ(filter->GetFixedPageCount(), 1u);
}

TEST_F(FilterBaseTest, AFilterThatWritesAStreamSendsNoPart)
{
    neighbours->script = "UPXSDP";
    const auto filter = Make<LoopFilter<XpsInStreamOutFilterBase>>();
    ASSERT_EQ(Initialize(*filter), S_OK);

    EXPECT_EQ(filter->StartOperation(), S_OK);
    EXPECT_EQ(neighbours->received, ".");
    EXPECT_EQ(filter->GetFixedPageCount(), 2u);
}

TEST(FilterBase, APartWhoseTicketCannotBeMergedEndsTheRun)
{
    const XpsJob base = XpsJob().Part("/Bad.xml", "<not-a-ticket");
    const std::pair<XpsJob, bool> cases[] = {
        {XpsJob(base).JobTicket("/Bad.xml").Document().Page(), false},
        {XpsJob(base).Document("/Bad.xml").Page(), false},
        {XpsJob(base).Document().Page("/Bad.xml"), true}, // the base merges no page ticket
    };
    for (const auto& [job, succeeds] : cases)
    {
        TestPipeline test;
        test.Add<XpsFilterBase>();
        EXPECT_EQ(SUCCEEDED(test.Run(job).status), succeeds);
    }
}
