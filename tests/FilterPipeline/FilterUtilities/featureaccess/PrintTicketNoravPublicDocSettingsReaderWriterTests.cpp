/*
 * Checks the reader and writer of a small XML document that a print ticket carries as the text of
 * one parameter. The Settings struct pairs a ticket with its reader, shortens the calls and
 * returns result, flag and value together, so that one comparison covers them. Edits stay in the
 * reader's document until a commit writes it to the ticket as text. A query can write too: on a
 * ticket without settings it stores an empty document. Single settings are found by name, members
 * of collections by name, index and member name.
 */
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"

#include "Xml/MicrosoftXmlParser.h"
#include "host/CallHooks.h"
#include "support/CarriedSettings.h"
#include "support/DebugOutputCapture.h"
#include "support/SchemaXml.h"

#include <gtest/gtest.h>

using namespace CarriedSettings;
using SchemaXml::BodyOf;
using SchemaXml::LoadTicket;

namespace
{

using Answer = std::tuple<HRESULT, bool, CXString>;
using IntegerAnswer = std::pair<HRESULT, int>;

// Outputs start with these values, so a test can tell an output that was left alone from one that
// was cleared or given the default.
constexpr wchar_t kUntouched[] = L"untouched";
constexpr int kUntouchedInteger = 111;
constexpr int kDefault = 222;

// The list has two entries; in the second, one member sits a level deeper and the other is marked
// as not specified. The collection named off has an entry too, but is itself marked as not
// specified.
const std::string kCollections =
    "<list> <value><a>1</a></value> <value><deep><a>2</a></deep><b specified=\"false\">3</b></value> </list>"
    "<off specified=\"false\"><value><a>4</a></value></off>";

// A ticket with its reader, and the reader's operations under short names.
struct Settings
{
    explicit Settings(const std::string& ticketBody) : ticket(LoadTicket(ticketBody)) {}

    // A setting's name, or a collection's name with an index and a member.
    template <typename... Path>
    Answer Get(const Path&... path) const
    {
        // Starts as true, so a false in the answer was written by the reader.
        bool specified = true;
        CXString value = kUntouched;
        const HRESULT hr = reader.GetCurrentValueAsStringForNoravPublicDocSettingsFeature(path..., specified, value);
        return {hr, specified, value};
    }

    template <typename... Path>
    IntegerAnswer GetInteger(const Path&... path) const
    {
        // The flag is needed for the call but is not part of the answer.
        bool specified = false;
        int value = kUntouchedInteger;
        const HRESULT hr =
            reader.GetCurrentValueAsIntForNoravPublicDocSettingsFeature(path..., specified, value, kDefault);
        return {hr, value};
    }

    template <typename... Arguments>
    HRESULT Set(const Arguments&... arguments)
    {
        return reader.SetCurrentValueAsStringForNoravPublicDocSettingsFeature(arguments...);
    }

    std::string TextInTicket() const
    {
        CXString text;
        ticket.GetStringParameterInitValue(L"nk:", L"JobNoravPublicDocSettings", text);
        // Converted to UTF-8, so that size() counts bytes, as the size limit does.
        return CPString(text).utf8Bytes();
    }

    // What the root holds after a commit.
    std::string Committed()
    {
        EXPECT_EQ(reader.CommitChangesToPrintTicket(), S_OK);
        const std::string text = TextInTicket();
        // The search starts at the root's name because an XML declaration has a closing bracket of
        // its own. The last closing tag ends the root, so the result is the root's inner markup.
        const size_t start = text.find('>', text.find("<NoravPublicDocSettings")) + 1;
        return text.substr(start, text.rfind("</") - start);
    }

    // The ticket has to be declared before the reader, which is built with its address. As the
    // reader keeps that pointer, a test can assign another ticket here and the reader will see it.
    PrintTicketXmlDocument ticket;
    PrintTicketNoravPublicDocSettingsReaderWriter reader{&ticket};
};

} // namespace

TEST(PublicDocSettings, TheFirstQueryGivesATicketWithoutSettingsTheEmptyDocument)
{
    for (const std::string& body : {std::string(), PublicSettingsText(" \n ")})
    {
        Settings settings(body);
        EXPECT_FALSE(settings.reader.HasNoravPublicDocSettings());
        // Before any query there is nothing to write, which a commit answers with S_FALSE.
        EXPECT_EQ(settings.reader.CommitChangesToPrintTicket(), S_FALSE);

        // The setting is not found, but looking for it puts the empty document into the ticket.
        EXPECT_EQ(settings.Get(L"sides"), Answer(S_FALSE, false, L""));
        EXPECT_TRUE(settings.reader.HasNoravPublicDocSettings());
        EXPECT_EQ(settings.TextInTicket(),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<NoravPublicDocSettings cpss-version=\"2.07\" version=\"2.0\" xml:lang=\"en-US\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> </NoravPublicDocSettings>");
    }
}

TEST(PublicDocSettings, ReadsSettingsAtAnyDepthOrAtJobLevel)
{
    const Settings settings(PublicSettings(
        "<col><a>inner</a><only-inner/></col><a specified=\"False\">outer</a><b specified=\"false\">7</b>"));

    // The search covers all depths and takes the first hit in document order, the one inside col.
    EXPECT_EQ(settings.Get(L"a"), Answer(S_OK, true, L"inner"));
    // A setting that is not specified still delivers its value, with the flag set to false.
    EXPECT_EQ(settings.Get(L"b"), Answer(S_OK, false, L"7"));
    EXPECT_EQ(settings.Get(L""), Answer(S_FALSE, false, L""));
    EXPECT_TRUE(settings.reader.IsNoravPublicDocSettingsFeaturePresent(L"only-inner"));
    EXPECT_FALSE(settings.reader.IsNoravPublicDocSettingsFeaturePresentAtJobLevel(L"only-inner"));
    EXPECT_TRUE(settings.reader.IsNoravPublicDocSettingsFeaturePresentAtJobLevel(L"col"));

    bool specified = false;
    CXString value;
    const HRESULT hr =
        settings.reader.GetCurrentValueAsStringForJobLevelNoravPublicDocSettingsFeature(L"a", specified, value);
    // The job level search passes over the one in col. The flag is true because just the lowercase
    // word false counts, not "False".
    EXPECT_EQ(Answer(hr, specified, value), Answer(S_OK, true, L"outer"));
}

TEST(PublicDocSettings, AnIntegerTakesTheDefaultOnlyWhenItsSettingIsPresent)
{
    const Settings settings(
        PublicSettings("<n>42</n><blank> </blank><unchosen specified=\"false\">7</unchosen>" + kCollections));

    EXPECT_EQ(settings.GetInteger(L"n"), IntegerAnswer(S_OK, 42));
    EXPECT_EQ(settings.GetInteger(L"blank"), IntegerAnswer(S_FALSE, kDefault));
    EXPECT_EQ(settings.GetInteger(L"unchosen"), IntegerAnswer(S_FALSE, kDefault));
    // An absent setting leaves the output alone instead of giving the default, so callers cannot
    // rely on the default being filled in.
    EXPECT_EQ(settings.GetInteger(L"absent"), IntegerAnswer(S_FALSE, kUntouchedInteger));
    // Index 1 is the second entry, and its member is found although it lies inside deep.
    EXPECT_EQ(settings.GetInteger(L"list", 1u, L"a"), IntegerAnswer(S_OK, 2));
    // For a member that is not specified the default is not used either, unlike for the plain
    // setting named unchosen above.
    EXPECT_EQ(settings.GetInteger(L"list", 1u, L"b"), IntegerAnswer(S_FALSE, kUntouchedInteger));
}

TEST(PublicDocSettings, ReadsTheMembersOfACollection)
{
    const Settings settings(PublicSettings(kCollections));

    EXPECT_EQ(settings.Get(L"list", 0u, L"a"), Answer(S_OK, true, L"1"));
    EXPECT_EQ(settings.Get(L"list", 0u, L"b"), Answer(S_FALSE, false, kUntouched));
    // A member marked as not specified reads like a missing one, and its value 3 is not delivered.
    EXPECT_EQ(settings.Get(L"list", 1u, L"b"), Answer(S_FALSE, false, kUntouched));
    EXPECT_EQ(settings.Get(L"list", 2u, L"a"), Answer(S_FALSE, false, kUntouched));
    EXPECT_EQ(settings.Get(L"absent", 0u, L"a"), Answer(S_FALSE, false, kUntouched));
    // A collection that is switched off is an error rather than a miss, even though its entry 0
    // exists.
    EXPECT_EQ(settings.Get(L"off", 0u, L"a"), Answer(E_INVALIDARG, false, kUntouched));

    using Count = std::tuple<HRESULT, bool, unsigned>;
    // The entries of a switched off collection are still counted, while an absent one leaves the
    // count at 99. The first row names its type so that the braces of the others can convert to
    // it.
    for (const auto& [name, expected] : {std::pair(L"list", Count(S_OK, true, 2)),
                                         {L"off", Count(S_OK, false, 1)},
                                         {L"absent", Count(S_FALSE, false, 99)}})
    {
        bool specified = true;
        unsigned count = 99;
        const HRESULT hr = settings.reader.GetNumberOfChildrenForNoravPublicDocSettingsFeature(name, specified, count);
        EXPECT_EQ(Count(hr, specified, count), expected);
    }
}

TEST(PublicDocSettings, WritesASettingWithItsAttributes)
{
    // A new setting goes to the end of the root. It gets a syntax attribute unless that is empty,
    // and for name and text also one that preserves white space. An existing setting is changed
    // where it stands and gains no syntax attribute. For the flag, false is written out, whereas
    // true removes a "false" and leaves an existing "true" as it is.
    const struct
    {
        const char* before;
        const wchar_t* syntax;
        bool specified;
        const char* after;
    } cases[] = {
        {"", L"", true, "<s>v</s>"},
        {"<t/>", L"keyword", true, "<t/><s syntax=\"keyword\">v</s>"},
        {"", L"name", true, "<s syntax=\"name\" xml:space=\"preserve\">v</s>"},
        {"", L"text", false, "<s syntax=\"text\" xml:space=\"preserve\" specified=\"false\">v</s>"},
        {"<t><s>old</s></t>", L"name", false, "<t><s specified=\"false\">v</s></t>"},
        {"<s specified=\"false\"/>", L"", true, "<s>v</s>"},
        {"<s specified=\"true\"/>", L"", true, "<s specified=\"true\">v</s>"},
        {"<s specified=\"true\"/>", L"", false, "<s specified=\"false\">v</s>"},
    };
    for (const auto& [before, syntax, specified, after] : cases)
    {
        Settings settings(PublicSettings(before));
        EXPECT_EQ(settings.Set(L"s", syntax, specified, L"v"), S_OK);
        // The ticket must still hold the old document here, as Committed is what writes the new
        // one.
        EXPECT_EQ(BodyOf(settings.ticket), PublicSettings(before));
        EXPECT_EQ(settings.Committed(), after);
    }
}

TEST(PublicDocSettings, WhatIsCommittedReadsBackFromTheSavedTicket)
{
    // The text holds what XML could lose: markup characters, ]]>, outer white space and a carriage
    // return, which a parser turns into a line feed unless it is written as a character reference.
    const CXString text = L" <&>\"]]> \u00E9\U0001F5A8\r\n\t";
    Settings written("");
    written.Set(L"text", L"text", true, text);
    written.reader.SetCurrentValueAsIntForNoravPublicDocSettingsFeature(L"n", L"", true, -1);
    EXPECT_EQ(written.reader.CommitChangesToPrintTicket(), S_OK);

    const Settings read(BodyOf(written.ticket));
    EXPECT_EQ(read.Get(L"text"), Answer(S_OK, true, text));
    // The integer is stored as unsigned text, so -1 becomes 4294967295, that is 2 to the power of
    // 32 minus 1. Reading it as an integer turns it back into -1.
    EXPECT_EQ(read.Get(L"n"), Answer(S_OK, true, L"4294967295"));
    EXPECT_EQ(read.GetInteger(L"n"), IntegerAnswer(S_OK, -1));
}

TEST(PublicDocSettings, TheEncodingThatADocumentDeclaresDoesNotChangeItsText)
{
    // The ticket delivers the document as decoded text, so the encoding named in its declaration
    // no longer describes it and must not be applied again.
    for (const std::string encoding : {"UTF-16", "ISO-8859-1"})
    {
        Settings settings(PublicSettingsText("<?xml version=\"1.0\" encoding=\"" + encoding +
                                             "\"?><NoravPublicDocSettings><a>\u00E9</a></NoravPublicDocSettings>"));
        EXPECT_EQ(settings.Get(L"a"), Answer(S_OK, true, L"\u00E9"));
        EXPECT_EQ(settings.Committed(), "<a>\u00E9</a>");
    }
}

TEST(PublicDocSettings, ABadNameOrValueCannotSpoilTheOtherSettings)
{
    const DebugOutputCapture reports;
    Settings settings(PublicSettings("<kept>1</kept>"));
    EXPECT_TRUE(FAILED(settings.Set(L"a><b", L"", true, L"v")));
    EXPECT_TRUE(reports.Contains("while parsing while parsing PrintTicket's JobNoravPublicDocSettings for a><b"));
    // Neither character is allowed in XML 1.0. The result is not checked; what counts is that the
    // committed document still parses and holds the kept setting.
    settings.Set(L"control", L"", true, L"\x01\xFFFF");

    EXPECT_EQ(settings.reader.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(Settings(BodyOf(settings.ticket)).Get(L"kept"), Answer(S_OK, true, L"1"));
}

TEST(PublicDocSettings, WritesMembersButNeverCreatesEntries)
{
    Settings settings(
        PublicSettings("<list><value><a>1</a></value><value><a>2</a></value></list><off specified=\"false\"/>"));

    // This member exists already, so the syntax "name" leaves no trace in the expected text.
    EXPECT_EQ(settings.Set(L"list", 1u, L"a", L"name", false, L"x"), S_OK);
    // The first entry has no b, so the member is created inside it, with its syntax.
    EXPECT_EQ(
        settings.reader.SetCurrentValueAsInitForNoravPublicDocSettingsFeature(L"list", 0, L"b", L"integer", true, 5),
        S_OK);
    // Indexes 0 and 1 are in use. Index 2 is a miss and does not append an entry.
    EXPECT_EQ(settings.Set(L"list", 2u, L"a", L"", true, L"x"), S_FALSE);
    EXPECT_EQ(settings.Set(L"absent", 0u, L"a", L"", true, L"x"), S_FALSE);
    EXPECT_EQ(settings.Set(L"off", 0u, L"a", L"", true, L"x"), E_INVALIDARG);
    EXPECT_EQ(settings.Committed(), "<list><value><a>1</a><b syntax=\"integer\">5</b></value>"
                                    "<value><a specified=\"false\">x</a></value></list><off specified=\"false\"/>");
}

TEST(PublicDocSettings, ACollectionIsReadAnewAfterEveryEdit)
{
    Settings settings(PublicSettings(kCollections));
    MicrosoftXmlParser source(L"source", false);
    source.parse(CPString("<list><value><a>new</a></value></list>"));
    // Not const, since an entry is appended through it further down.
    XmlDomNode node = source.getDocument().GetRootElement();
    const auto firstMember = [&] { return settings.Get(L"list", 0u, L"a"); };

    EXPECT_EQ(firstMember(), Answer(S_OK, true, L"1"));
    settings.reader.DeleteNoravPublicDocSettingsFeature(L"list");
    // The first query has already looked up the list, so this one would still answer 1 if that
    // result were kept across the deletion.
    EXPECT_EQ(firstMember(), Answer(S_FALSE, false, kUntouched));
    settings.reader.SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(L"list", &node);
    EXPECT_EQ(firstMember(), Answer(S_OK, true, L"new"));
    // The reader took over this very element instead of a copy, so the empty entry appended
    // through node appears in its document too. Writing to index 1 depends on that, because
    // entries are not created by Set.
    node.AppendChild(source.getDocument().CreateElement(L"value"));
    EXPECT_EQ(settings.Set(L"list", 1u, L"a", L"", true, L"added"), S_OK);
    // Marking the whole list as not specified makes its members answer E_INVALIDARG from now on.
    settings.Set(L"list", L"", false, L"");
    EXPECT_EQ(firstMember(), Answer(E_INVALIDARG, false, kUntouched));
}

TEST(PublicDocSettings, ReplacesAndDeletesSettingsAtJobLevel)
{
    Settings settings(PublicSettings("<col><a/><inner/></col><a>old</a><b/><c/>"));
    MicrosoftXmlParser source(L"source", false);
    source.parse(CPString("<a><value>new</value></a>"));
    const XmlDomNode node = source.getDocument().GetRootElement();

    // The old element at job level is removed and the new one goes to the end of the root. The a
    // inside col has the same name but is not touched.
    EXPECT_EQ(settings.reader.SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(L"a", &node), S_OK);
    // A missing node is refused before anything is removed, so c is still there in the committed
    // text.
    EXPECT_EQ(settings.reader.SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(L"c", nullptr), E_POINTER);
    EXPECT_EQ(settings.reader.DeleteNoravPublicDocSettingsFeature(L"b"), S_OK);
    EXPECT_EQ(settings.reader.DeleteNoravPublicDocSettingsFeature(L"b"), S_FALSE);
    // Deletion looks at job level and no deeper, so a name that exists just inside a collection is
    // a miss.
    EXPECT_EQ(settings.reader.DeleteNoravPublicDocSettingsFeature(L"inner"), S_FALSE);
    EXPECT_EQ(settings.Committed(), "<col><a/><inner/></col><c/><a><value>new</value></a>");
}

TEST(PublicDocSettings, AMalformedDocumentHoldsNothingAndStaysInTheTicket)
{
    // The closing tag of the root is missing.
    const std::string body = PublicSettingsText("<NoravPublicDocSettings><a>1</a>");
    Settings settings(body);

    // The answer is true because the ticket carries text, whether or not that text parses.
    EXPECT_TRUE(settings.reader.HasNoravPublicDocSettings());
    EXPECT_FALSE(settings.reader.IsNoravPublicDocSettingsFeaturePresent(L"a"));
    EXPECT_EQ(settings.Get(L"a"), Answer(S_FALSE, false, L""));
    EXPECT_EQ(settings.Set(L"a", L"", true, L"2"), S_FALSE);
    EXPECT_EQ(settings.Set(L"a", 0u, L"b", L"", true, L"2"), S_FALSE);
    // With no document to write, the commit leaves the malformed text where it is.
    EXPECT_EQ(settings.reader.CommitChangesToPrintTicket(), S_FALSE);
    EXPECT_EQ(BodyOf(settings.ticket), body);

    // The failure is not remembered: once the ticket holds a readable document, the same reader
    // finds its settings.
    settings.ticket = LoadTicket(PublicSettings("<a>1</a>"));
    EXPECT_EQ(settings.Get(L"a"), Answer(S_OK, true, L"1"));
}

TEST(PublicDocSettings, CommitsUpTo10240BytesAsTheTicketsFirstChild)
{
    const std::string feature = SchemaXml::Feature("psk:PageOrientation", SchemaXml::Option("psk:Portrait"));
    Settings settings(feature + PublicSettings(""));
    settings.Set(L"a", L"", true, L"x");
    EXPECT_EQ(settings.Committed(), "<a>x</a>");
    // The commit moves the parameter in front of the feature that preceded it in the ticket.
    EXPECT_EQ(BodyOf(settings.ticket).find("<psf:ParameterInit"), 0u);
    EXPECT_TRUE(BodyOf(settings.ticket).ends_with(feature));

    // One byte is added back for the present value x, which the new value replaces.
    const size_t room = 10240 - settings.TextInTicket().size() + 1;
    // The first character takes two bytes in UTF-8, so room - 2 further ones fill the document to
    // exactly 10240 bytes. A limit that counted characters would see 10239 and let one more
    // through.
    const CXString largest = L"\u00E9" + std::wstring(room - 2, L'x');
    settings.Set(L"a", L"", true, largest);
    EXPECT_EQ(settings.reader.CommitChangesToPrintTicket(), S_OK);
    EXPECT_EQ(settings.TextInTicket().size(), 10240u);

    settings.Set(L"a", L"", true, largest + L"x");
    EXPECT_EQ(settings.reader.CommitChangesToPrintTicket(), E_FAIL);
    // The refused text of 10241 bytes has not replaced the one committed before.
    EXPECT_EQ(settings.TextInTicket().size(), 10240u);
}

TEST(PublicDocSettings, AFailedCommitSaysSoAndKeepsBothVersions)
{
    Settings settings(PublicSettings("<a>old</a>"));
    settings.Set(L"a", L"", true, L"new");
    {
        // The failure has to end with this block, because the commit inside Committed needs the
        // same call to work.
        const PlatformHost::ScopedCallFailure failure("IXMLDOMDocument::createNode", E_OUTOFMEMORY);
        EXPECT_EQ(settings.reader.CommitChangesToPrintTicket(), E_OUTOFMEMORY);
    }
    EXPECT_EQ(BodyOf(settings.ticket), PublicSettings("<a>old</a>"));
    // The edit survives the failed commit, so repeating the commit is enough to save it.
    EXPECT_EQ(settings.Committed(), "<a>new</a>");
}
