#include "TicketFixtures.h"

#include "com/ComObject.h"
#include "filters/MsOMConvertor.h"
#include "filters/PrintTicketEditor.h"
#include "host/CallHooks.h"
#include "host/Clock.h"
#include "support/TestPipeline.h"
#include "support/XpsReaders.h"

using namespace SchemaXml;

namespace
{

// Follows the editor's order of calls, and adds a private parameter that says who edited.
HRESULT Mark(auto&& editor, LPCWSTR mark)
{
    if (editor.HasPrintTicketAlreadyBeenUpdatedForThisUri())
    {
        return editor.TryToSynchAndCommitThisPrintTicketWithMatchFromMap();
    }
    PrintTicketXmlDocument* ticket = nullptr;
    RETURN_IF_FAILED(editor.DoesPartHaveExistingPrintTicket()
                         ? editor.TryToGetPrintTicketXmlDocumentToEdit(&ticket)
                         : editor.GetPointerToNewEmptyPrintTicketXmlDocument(&ticket));
    ticket->AppendStringParameterInit(ticket->GetUserKeywordsNsPrefix(), L"Mark", mark);
    return editor.CommitPrintTicketChangesToDocumentPart();
}

std::string Marked(const std::string& mark)
{
    return ParameterInit("nk:Mark", Value(mark));
}

CComPtr<IPartPrintTicket> TicketOf(auto& part)
{
    CComPtr<IPartPrintTicket> ticket;
    part.GetPrintTicket(&ticket);
    return ticket;
}

// Makes the real consumer's parts, but their stream takes only so many bytes a call.
class NarrowConsumer final : public Platform::ComObject<IXpsDocumentConsumer, IPrintWriteStream>
{
public:
    NarrowConsumer(IXpsDocumentConsumer* real, ULONG width) : m_real(real), m_width(width) {}

    HRESULT GetNewEmptyPart(const wchar_t* uri, REFIID iid, void** part, IPrintWriteStream** stream) override
    {
        RETURN_IF_FAILED(m_real->GetNewEmptyPart(uri, iid, part, &m_stream));
        return QueryInterface(IID_PPV_ARGS(stream));
    }

    HRESULT WriteBytes(const void* bytes, ULONG size, ULONG* written) override
    {
        return m_stream->WriteBytes(bytes, std::min(size, m_width), written);
    }

    void Close() override { m_stream->Close(); }

    HRESULT SendXpsUnknown(IUnknown*) override { return E_NOTIMPL; }
    HRESULT SendXpsDocument(IXpsDocument*) override { return E_NOTIMPL; }
    HRESULT SendFixedDocumentSequence(IFixedDocumentSequence*) override { return E_NOTIMPL; }
    HRESULT SendFixedDocument(IFixedDocument*) override { return E_NOTIMPL; }
    HRESULT SendFixedPage(IFixedPage*) override { return E_NOTIMPL; }
    HRESULT CloseSender() override { return E_NOTIMPL; }

private:
    CComPtr<IXpsDocumentConsumer> m_real;
    CComPtr<IPrintWriteStream> m_stream;
    ULONG m_width;
};

struct Editing : testing::Test
{
    Editing() { PlatformHost::SetTickCount(0x1A2B); }
    ~Editing() override { PlatformHost::SetTickCount({}); }

    PrintTicketManager* Manager() const { return filter.GetPTManagerPtr(); }

    PrintTicketEditor EditorOf(IFixedPage& page) const
    {
        return {filter.GetConsumer(), &page, filter.GetFixedPageCount(), Manager()};
    }

    TestPipeline test;
    HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
};

} // namespace

TEST_F(Editing, EachLevelGetsOneReplacementThatTheNextFilterReads)
{
    filter.onSequence = [&](IFixedDocumentSequence& sequence) {
        RETURN_IF_FAILED(Mark(PrintTicketEditor(filter.GetConsumer(), &sequence, Manager()), L"job"));
        return filter.SendSequence(sequence);
    };
    filter.onDocument = [&](IFixedDocument& document) {
        RETURN_IF_FAILED(
            Mark(PrintTicketEditor(filter.GetConsumer(), &document, filter.GetFixedDocumentCount(), Manager()),
                 L"document"));
        return filter.SendDocument(document);
    };
    filter.onPage = [&](IFixedPage& page) {
        RETURN_IF_FAILED(Mark(EditorOf(page), std::to_wstring(filter.GetFixedPageCount()).c_str()));
        return filter.SendPage(page);
    };

    std::vector<std::string> seen;
    HookedXpsFilter& next = test.Add<HookedXpsFilter>();
    const auto note = [&](auto& part) {
        seen.push_back(UriOf(*TicketOf(part)) +
                       BodyOf(*next.GetPTManagerPtr()->GetCopyOfCurrentPrintTicketFromPart(&part)));
    };
    next.onSequence = [&](IFixedDocumentSequence& sequence) { return note(sequence), next.SendSequence(sequence); };
    next.onDocument = [&](IFixedDocument& document) { return note(document), next.SendDocument(document); };
    next.onPage = [&](IFixedPage& page) { return note(page), next.SendPage(page); };

    // Neither ticket declares the private namespace.
    const std::string old = Choose("PageOrientation", "Landscape");
    XpsJob job;
    job.Part("/Job.xml", Ticket(old, PublicDeclarations())).Part("/Shared.xml", Ticket(old, PublicDeclarations()));
    job.JobTicket("/Job.xml").Document("/Shared.xml").Page("/Shared.xml").Page("/Shared.xml").Document().Page();
    ASSERT_EQ(test.Run(job).status, S_OK);

    EXPECT_EQ(seen, (std::vector{
                        "/Job.xml" + old + Marked("job"),
                        "/Shared_d.xml" + old + Marked("document"),
                        "/Shared_p.xml" + old + Marked("1"),
                        "/Shared_p.xml" + old + Marked("1"),
                        "/METADATA/Doc_2_PT_6699.xml" + Marked("document"),
                        "/METADATA/Page_3_PT_6699.xml" + Marked("3"),
                    }));
    EXPECT_EQ(ComplaintsAbout(test.output), "");
}

TEST_F(Editing, TheUriOfAReplacementNamesItsLevelOnce)
{
    filter.onSequence = [&](IFixedDocumentSequence& sequence) {
        const PrintTicketEditor editor(filter.GetConsumer(), &sequence, Manager());
        CXString uri;
        editor.GetUriWithScopeSuffixAdded(TicketOf(sequence), uri, true);
        EXPECT_EQ(uri, L"/Page_p_j_6699.xml");
        return filter.SendSequence(sequence);
    };
    filter.onPage = [&](IFixedPage& page) {
        CXString uri;
        EditorOf(page).GetUriWithScopeSuffixAdded(TicketOf(page), uri, true);
        EXPECT_EQ(uri, L"/Page_p_1_1a2b.xml");
        return filter.SendPage(page);
    };
    XpsJob job;
    job.Part("/Page_p.xml", Ticket()).JobTicket("/Page_p.xml").Document().Page("/Page_p.xml");
    EXPECT_EQ(test.Run(job).status, S_OK);
}

TEST_F(Editing, CallsOutOfTurnAreRefusedAndACommitReachesTheManager)
{
    filter.onPage = [&](IFixedPage& page) {
        PrintTicketXmlDocument* ticket = nullptr;
        EXPECT_EQ(PrintTicketEditor(nullptr, &page, 1, Manager()).TryToGetPrintTicketXmlDocumentToEdit(&ticket),
                  E_PENDING);

        PrintTicketEditor editor = EditorOf(page);
        EXPECT_EQ(editor.CommitPrintTicketChangesToDocumentPart(), E_FAIL);
        EXPECT_EQ(editor.TryToSynchAndCommitThisPrintTicketWithMatchFromMap(), S_FALSE);
        EXPECT_EQ(editor.GetPointerToNewEmptyPrintTicketXmlDocument(&ticket), E_FAIL);
        EXPECT_EQ(editor.TryToGetPrintTicketXmlDocumentToEdit(nullptr), E_POINTER);

        EXPECT_EQ(Mark(editor, L"once"), S_OK);
        EXPECT_TRUE(Manager()->GetPagePtChangedFlag());
        EXPECT_EQ(BodyOf(PrintTicketXmlDocument(Manager()->GetPtrToPagePrintTicketForReading())), Marked("once"));
        EXPECT_EQ(editor.CommitPrintTicketChangesToDocumentPart(), S_OK);
        EXPECT_EQ(editor.TryToGetPrintTicketXmlDocumentToEdit(&ticket), S_FALSE);
        return filter.SendPage(page);
    };
    XpsJob job;
    job.Part("/Page.xml", Ticket()).Document().Page("/Page.xml");
    EXPECT_EQ(test.Run(job).status, S_OK);
}

TEST_F(Editing, ACommitGoesOnAfterAShortWriteAndFailsWhenNothingIsTaken)
{
    filter.onPage = [&](IFixedPage& page) {
        for (const auto& [width, answer, body] : {std::tuple(0U, E_FAIL, std::string()), {7U, S_OK, Marked("all")}})
        {
            const auto consumer = Platform::Make<NarrowConsumer>(filter.GetConsumer(), width);
            EXPECT_EQ(Mark(PrintTicketEditor(consumer, &page, 1, Manager()), L"all"), answer);
            EXPECT_EQ(BodyOf(PrintTicketXmlDocument(GetIStreamFromPart(TicketOf(page)).p)), body);
        }
        return filter.SendPage(page);
    };
    XpsJob job;
    job.Part("/Page.xml", Ticket()).Document().Page("/Page.xml");
    EXPECT_EQ(test.Run(job).status, S_OK);
}

TEST_F(Editing, ACommitThatCannotWriteEverythingChangesNothing)
{
    filter.onPage = [&](IFixedPage& page) {
        PrintTicketEditor editor = EditorOf(page);
        {
            int writes = 0;
            const PlatformHost::ScopedCallHook secondFails("WriteBytes",
                                                           [&] { return ++writes == 2 ? E_ABORT : S_OK; });
            EXPECT_EQ(Mark(editor, std::wstring(5000, L'x').c_str()), E_ABORT);
        }
        EXPECT_EQ(editor.CommitPrintTicketChangesToDocumentPart(), E_FAIL);
        EXPECT_EQ(UriOf(*TicketOf(page)), "/Page.xml");
        EXPECT_FALSE(editor.HasPrintTicketAlreadyBeenUpdatedForThisUri());
        EXPECT_FALSE(Manager()->GetPagePtChangedFlag());
        EXPECT_EQ(Manager()->GetPtrToPagePrintTicketForReading(), nullptr);
        return filter.SendPage(page);
    };
    XpsJob job;
    job.Part("/Page.xml", Ticket()).Document().Page("/Page.xml");
    test.Run(job);
    EXPECT_EQ(filter.GetFixedPageCount(), 1U);
}
