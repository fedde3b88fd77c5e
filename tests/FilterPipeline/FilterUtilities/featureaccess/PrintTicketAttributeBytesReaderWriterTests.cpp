/*
 * Checks the view that reads and edits the attribute list carried as a blob in a print ticket. A
 * view over a ticket parses the blob at the first request, edits its own list and writes to the
 * ticket on a commit. The tests build a ticket with CompleteSettings, change the list through the
 * view and compare the ticket's body before or after committing. A commit can succeed without
 * writing, so S_OK alone does not prove that the ticket changed.
 */
#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"

#include "LowLevelFacilities/CPException.h"
#include "support/CarriedSettings.h"
#include "support/SchemaXml.h"

#include <gtest/gtest.h>

using namespace CarriedSettings;
using namespace DataModelIds;
using SchemaXml::BodyOf;
using SchemaXml::LoadTicket;
using View = PrintTicketAttributeBytesReaderWriter;

namespace
{

const NullAttributeBytesDebugDisplayHelper kHelper;

AttributeBytesIndexedList Copies(int count)
{
    return {{FEAT_COPIES, AttributeBytesValue::Integer(count)}};
}

int CopiesOf(const AttributeBytesReader& reader)
{
    return reader.GetIntegerValueFromAttributeBytes(FEAT_COPIES);
}

} // namespace

TEST(AttributeBytesView, EditsReachTheTicketOnlyWithACommit)
{
    PrintTicketXmlDocument ticket = LoadTicket(CompleteSettings(Copies(2)));
    View view(&ticket, kHelper, false);

    view.GetAttributeBytesIndexedListRef().SetValue(FEAT_COPIES, AttributeBytesValue::Integer(3));
    EXPECT_EQ(CopiesOf(view), 3);
    // A second view on the same ticket reads the stored blob, so it shows whether the edit has
    // leaked out before the commit.
    EXPECT_EQ(CopiesOf(View(&ticket, kHelper, false)), 2);

    EXPECT_EQ(view.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(BodyOf(ticket), CompleteSettings(Copies(3)));

    // A reset goes back to the blob that the view read, and not to the ticket.
    view.ClearCachedIndexedList();
    EXPECT_EQ(CopiesOf(view), 2);
}

TEST(AttributeBytesView, ATicketWithoutAReadableParameterNeverGainsABlob)
{
    const std::string notBase64 = SchemaXml::ParameterInit("nk:JobNoravCompleteDocSettings", SchemaXml::Value("*"));
    for (const std::string& body : {std::string(), notBase64})
    {
        PrintTicketXmlDocument ticket = LoadTicket(body);
        View view(&ticket, kHelper, false);
        EXPECT_TRUE(view.IsAttributeBytesListEmpty());

        view.GetAttributeBytesIndexedListRef() = Copies(3);
        // The edit is accepted and the commit reports success, yet the ticket keeps its body,
        // unreadable parameter included.
        EXPECT_EQ(view.CommitChangesToPrintTicket(), S_OK);
        EXPECT_EQ(BodyOf(ticket), body);
    }
}

TEST(AttributeBytesView, ADamagedBlobThrowsOnceAndIsNeverOverwritten)
{
    ByteBuffer blob = MakeBlob(Copies(2));
    // Cutting off the last byte leaves a blob that starts well but cannot be read to its end.
    blob.pop_back();
    PrintTicketXmlDocument ticket = LoadTicket(CompleteSettingsBytes(blob));
    View view(&ticket, kHelper, false);

    EXPECT_THROW(CopiesOf(view), CPException);
    // After the throw the list counts as empty. Writing that empty list back would destroy the
    // damaged bytes, so the commit leaves them as they are.
    EXPECT_TRUE(view.IsAttributeBytesListEmpty());
    EXPECT_EQ(view.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(BodyOf(ticket), CompleteSettingsBytes(blob));
    // A view made from a blob throws in its constructor, unlike one made from a ticket, which
    // waits for the first request.
    EXPECT_THROW(View(blob, kHelper, false), CPException);
}

TEST(AttributeBytesView, AGivenBlobIsWrittenOnlyOnceItWasRead)
{
    PrintTicketXmlDocument ticket = LoadTicket(CompleteSettings(Copies(2)));
    View view(&ticket, kHelper, false);
    EXPECT_EQ(CopiesOf(view), 2);

    // The new blob is merely stored here. Until a request has parsed it, a commit leaves the
    // ticket at 2 copies; the read further down is what lets the 5 through.
    view.SetNoravCompleteDocSettings(MakeBlob(Copies(5)));
    EXPECT_EQ(view.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(BodyOf(ticket), CompleteSettings(Copies(2)));

    EXPECT_EQ(CopiesOf(view), 5);
    EXPECT_EQ(view.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(BodyOf(ticket), CompleteSettings(Copies(5)));
}

TEST(AttributeBytesView, CannotCommitWithoutATicket)
{
    View fromBlob(MakeBlob(Copies(4)), kHelper, false);
    EXPECT_EQ(fromBlob.CommitChangesToPrintTicket(), E_POINTER);
    // The failed commit does not harm the list, which can still be read.
    EXPECT_EQ(CopiesOf(fromBlob), 4);
    EXPECT_TRUE(View(kHelper).IsAttributeBytesListEmpty());
}

TEST(AttributeBytesView, KeepsToTheNameSpaceOfTheFirstRequest)
{
    PrintTicketXmlDocument ticket = LoadTicket(CompleteSettings(Copies(2)));
    View view(&ticket, kHelper, false);

    view.GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId{9}) = Copies(7);
    // CopiesOf asks without a name space and still gets the 7 stored under 9, because the first
    // request settled the name space for this view.
    EXPECT_EQ(CopiesOf(view), 7);
    EXPECT_EQ(view.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(BodyOf(ticket), CompleteSettingsBytes({'N', 'A', 1, 0, 2, 1, 3, 38, 2, 4, 9, 3, 38, 2, 14}));
}

TEST(AttributeBytesView, ABlobTooLargeForTheTicketIsRefused)
{
    PrintTicketXmlDocument ticket = LoadTicket(CompleteSettings(Copies(2)));
    View view(&ticket, kHelper, false);

    // The long name makes the blob exceed what the ticket may carry, and the refused commit must
    // leave the earlier blob in place.
    view.GetAttributeBytesIndexedListRef().SetValue(FEAT_JOB_NAME,
                                                    AttributeBytesValue::String(std::wstring(1500, L'x')));
    EXPECT_EQ(view.CommitChangesToPrintTicket(), E_FAIL);
    EXPECT_EQ(BodyOf(ticket), CompleteSettings(Copies(2)));
}
