/*
 * Checks how a print ticket is read, edited and saved through its document class. Most tests build
 * a ticket from small XML helpers, run operations on it and compare the whole body with an
 * expected one, so an unwanted change elsewhere in the body fails too. Missing things are expected
 * as return codes, while unusable arguments are mostly expected as thrown ones. The later tests
 * follow the job ticket, the settings blob and a saved ticket, and reach a private operation
 * through a template.
 */
#include "printschema/PrintTicketXmlDocument.h"

#include "Strings/ByteBuffer.h"
#include "host/Pipeline.h"
#include "support/Files.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace PrintSchema;
using namespace SchemaXml;

namespace
{

// The text stands between two line breaks inside a CDATA section, and the expected bodies count on
// exactly that form.
std::string JobTicketParameter(const std::string& text)
{
    return ParameterInit("nk:JobNoravJtifJobTicket", Value("<![CDATA[\n" + text + "\n]]>"));
}

std::string SettingsParameter(const std::string& base64)
{
    return ParameterInit("nk:JobNoravCompleteDocSettings", Value(base64));
}

// Answers "(none)" for a property that is not in the bag, so that a table can expect its absence
// like any other text.
CXString PropertyOf(IPrintPipelinePropertyBag& properties, LPCWSTR name)
{
    CComVariant value;
    return SUCCEEDED(properties.GetProperty(name, &value)) ? value.bstrVal : L"(none)";
}

} // namespace

TEST(PrintTicketXmlDocument, TheEmptyTicketDeclaresEveryNamespace)
{
    const CXString text = PrintTicketXmlDocument::GetBoilerplateForEmptyPrintTicket();
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?><psf:PrintTicket)" +
                                 Declaration("psf", FRAMEWORK_URI) + Declaration("psk", KEYWORDS_URI) +
                                 Declaration("pskv11", KEYWORDSV11_URI) + Declaration("xsi", SCHEMA_INST_URI) +
                                 Declaration("xsd", SCHEMA_DEF_URI) + R"( version="1")" +
                                 Declaration("nk", USER_KEYWORDS_URI) + "></psf:PrintTicket>";
    EXPECT_EQ(text, CXString(expected));
    EXPECT_STREQ(PrintTicketXmlDocument(text).GetKeywordsV11NsPrefix(), L"pskv11:");
}

TEST(PrintTicketXmlDocument, SplitsTheSelectedOptionAtItsFirstColon)
{
    // Of nk:B:C only the first colon divides, which gives nk: and B:C, and the second option is
    // not looked at. An option without a name succeeds with two empty strings. An option inside a
    // sub-feature does not count for the outer feature, nor does a feature A under another prefix.
    const std::tuple<std::string, HRESULT, LPCWSTR, LPCWSTR> cases[] = {
        {Feature("psk:A", Option("nk:B:C") + Option("psk:Second")), S_OK, L"B:C", L"nk:"},
        {Feature("psk:A", Option("")), S_OK, L"", L""},
        {Feature("psk:A", Feature("psk:Sub", Option("psk:B"))), E_ELEMENT_NOT_FOUND, nullptr, nullptr},
        {Feature("nk:A", Option("psk:B")), E_ELEMENT_NOT_FOUND, nullptr, nullptr},
    };
    CComBSTR name;
    CComBSTR prefix;
    for (const auto& [body, result, expectedName, expectedPrefix] : cases)
    {
        SCOPED_TRACE(body);
        EXPECT_EQ(LoadTicket(body).GetFeatureOption(L"psk:", L"A", &name, &prefix), result);
        // Both strings are reused from case to case, so the null expected after a failed lookup
        // also shows that nothing of an earlier answer is left in them.
        EXPECT_STREQ(name, expectedName);
        EXPECT_STREQ(prefix, expectedPrefix);
    }
    // A name with no colon is an error and not an option without a prefix, unlike the empty name
    // above.
    EXPECT_EQ(THROWN_HR(LoadTicket(Feature("psk:A", Option("Bare"))).GetFeatureOption(L"psk:", L"A", &name)), E_FAIL);
    EXPECT_EQ(THROWN_HR(LoadTicket().GetFeatureOption(L"psk:", L"", &name)), E_INVALIDARG);
}

TEST(PrintTicketXmlDocument, ASubFeaturesOptionLosesOneKeywordPrefix)
{
    // One prefix goes and no more: psk:psk:Left keeps its second, and nk:psk:Left loses psk: but
    // keeps nk:. The unknown prefix x: stays part of the name. A null expectation stands for an
    // option that is not found.
    const std::pair<std::string, LPCWSTR> cases[] = {
        {"psk:Left", L"Left"},       {"nk:Left", L"Left"},  {"psk:psk:Left", L"psk:Left"},
        {"nk:psk:Left", L"nk:Left"}, {"x:Left", L"x:Left"}, {"", nullptr},
    };
    CComBSTR name;
    for (const auto& [option, expected] : cases)
    {
        // The outer feature has an option of its own, so a lookup that stopped there would answer
        // Outer. The two flags choose psk: for the feature and nk: for the sub-feature.
        const PrintTicketXmlDocument ticket =
            LoadTicket(Feature("psk:A", Option("psk:Outer") + Feature("nk:Sub", Option(option))));
        EXPECT_EQ(ticket.GetSubFeatureOption(L"A", true, L"Sub", false, &name), expected ? S_OK : E_ELEMENT_NOT_FOUND);
        EXPECT_STREQ(name, expected);
    }

    // With no public keyword namespace declared there is no psk: to look for, and nk: must still
    // be taken off.
    const std::string withoutKeywords = Declaration("psf", FRAMEWORK_URI) + Declaration("nk", USER_KEYWORDS_URI);
    EXPECT_EQ(LoadTicket(Option("nk:Left"), withoutKeywords).QueryNodeOption(L"//psf:Option", &name), S_OK);
    EXPECT_STREQ(name, L"Left");
}

TEST(PrintTicketXmlDocument, ScoredPropertiesArePublicKeywordsEvenInAPrivateFeature)
{
    const auto body = [](const std::string& value) {
        // The private property of the same name comes first and holds 1, so a lookup that ignored
        // the prefix would read 1 instead of 2.5.
        return Feature("nk:A",
                       Option("", ScoredProperty("nk:P", Value(1)) + ScoredProperty("psk:P", Value(value, "integer"))));
    };
    PrintTicketXmlDocument ticket = LoadTicket(body("2.5"));
    CComBSTR text;
    int integer = 0;
    float real = 0;

    EXPECT_EQ(ticket.GetScoredPropertyValue(L"A", false, L"P", &text), S_OK);
    EXPECT_EQ(ticket.GetScoredPropertyValue(L"A", false, L"P", &integer), S_OK);
    EXPECT_EQ(ticket.GetScoredPropertyValue(L"A", false, L"P", &real), S_OK);
    // The flag speaks of the feature only. There is no psk:A, so the call fails, and the integer
    // keeps the 2 read before.
    EXPECT_EQ(ticket.GetScoredPropertyValue(L"A", true, L"P", &integer), E_ELEMENT_NOT_FOUND);
    EXPECT_STREQ(text, L"2.5");
    // The integer reading drops the fraction of 2.5. The float can be compared exactly because 2.5
    // has an exact binary form.
    EXPECT_EQ(integer, 2);
    EXPECT_EQ(real, 2.5F);

    EXPECT_EQ(ticket.SetScoredPropertyValue(L"A", false, L"P", -5), S_OK);
    EXPECT_EQ(ticket.SetScoredPropertyValue(L"A", false, L"Q", 1), E_ELEMENT_NOT_FOUND);
    // The number is written as unsigned: -5 becomes 4294967296 - 5 = 4294967291. The failed write
    // to Q must have added nothing, and the private property still holds 1.
    EXPECT_EQ(BodyOf(ticket), body("4294967291"));
}

TEST(PrintTicketXmlDocument, WritingThroughAParameterKeepsItsValueElement)
{
    PrintTicketXmlDocument ticket = LoadTicket(CustomMediaSize(100, 200));
    EXPECT_EQ(ticket.SetScoredPropertyValue(L"PageMediaSize", true, L"MediaSizeHeight", 300), S_OK);
    EXPECT_EQ(BodyOf(ticket), CustomMediaSize(100, 300));

    // The property only refers to the parameter, so the 7 has to land in the initialiser while the
    // feature stays as it was. This initialiser has no value element, and the number becomes its
    // direct text instead of a new element being made.
    const std::string feature = Feature("psk:A", ScoredProperty("psk:P", ParameterRef("psk:Bare")));
    ticket = LoadTicket(ParameterInit("psk:Bare") + feature);
    EXPECT_EQ(ticket.SetScoredPropertyValue(L"A", true, L"P", 7), S_OK);
    EXPECT_EQ(BodyOf(ticket), ParameterInit("psk:Bare", "7") + feature);
}

TEST(PrintTicketXmlDocument, SelectingAnOptionCreatesNothingAndSaysSo)
{
    const std::string others = Feature("psk:NoOption") + Feature("psk:Nameless", Option(""));
    PrintTicketXmlDocument ticket = LoadTicket(Feature("psk:A", Option("psk:Old")) + others);

    EXPECT_EQ(ticket.SetFeatureOption(L"A", true, L"New", false), S_OK);
    // Three ways to have nothing to rename: no feature, a feature without an option, and an option
    // without a name.
    for (LPCWSTR feature : {L"Absent", L"NoOption", L"Nameless"})
    {
        EXPECT_EQ(ticket.SetFeatureOption(feature, true, L"New", true), E_ELEMENT_NOT_FOUND) << feature;
    }
    // XML 1.0 has no place for the character U+0001, so the name is refused before the option is
    // touched, and the body below still shows nk:New.
    EXPECT_EQ(THROWN_HR(ticket.SetFeatureOption(L"A", true, L"\x01", true)), E_INVALIDARG);
    EXPECT_EQ(BodyOf(ticket), Feature("psk:A", Option("nk:New")) + others);
}

TEST(PrintTicketXmlDocument, CreatedFeaturesGoWhereTheCallerPutsThem)
{
    // Two properties share a name. One deletion takes the first and leaves the one with the value
    // 2.
    PrintTicketXmlDocument ticket = LoadTicket(Property("psf:P") + Property("psf:P", Value(2)));
    CComPtr<IXMLDOMElement> feature;
    CComPtr<IXMLDOMElement> option;

    // The new elements belong to the document but not yet to its tree, so the feature is not found
    // until it is appended.
    ticket.CreateFeatureOptionPair(L"A", false, L"B", true, &feature, &option);
    EXPECT_EQ(ticket.FeaturePresent(L"A", false), E_ELEMENT_NOT_FOUND);
    // The ticket holds no Feature element yet, so there is no parent to append to, and the same
    // element can still go under the root afterwards.
    EXPECT_EQ(ticket.AppendToElement(L"Feature", feature), E_ELEMENT_NOT_FOUND);
    EXPECT_EQ(ticket.AppendToElement(L"PrintTicket", feature), S_OK);
    // Without an option name this form makes an unnamed option, whereas an empty name given to the
    // longer form is refused at the end.
    ticket.CreateFeatureOptionPair(L"C", true, &feature, &option);
    ticket.AppendChildToRootNode(feature);
    EXPECT_EQ(ticket.DeleteProperty(L"P"), S_OK);
    EXPECT_EQ(ticket.DeleteProperty(L"Q"), S_FALSE);

    EXPECT_EQ(BodyOf(ticket),
              Property("psf:P", Value(2)) + Feature("nk:A", Option("psk:B")) + Feature("psk:C", Option("")));
    EXPECT_EQ(THROWN_HR(ticket.CreateFeatureOptionPair(L"A", true, L"", true, &feature, &option)), E_INVALIDARG);
}

TEST(PrintTicketXmlDocument, BuildsReadsAndDeletesParameters)
{
    PrintTicketXmlDocument ticket = LoadTicket();
    CComPtr<IXMLDOMElement> reference;
    CComPtr<IXMLDOMElement> init;

    ticket.AppendStringParameterInit(L"nk:", L"Text", L"<a> & \u00E9");
    // This call writes the number as unsigned, so -1 is expected as 4294967295, while the pair
    // made further down keeps -1.
    ticket.AppendIntegerParameterInit(L"psk:", L"Unsigned", -1);
    // The created initialiser is only handed back, and the caller has to append it. Its value
    // element carries no type, which is why the expected text is spelled out below.
    ticket.CreateUntypedParameterInitFromString(L"nk:", L"Untyped", L"u", &init);
    ticket.AppendChildToRootNode(init);
    ticket.CreateParamRefInitPair(L"Signed", -1, &reference, &init);
    ticket.AppendChildToRootNode(reference);
    ticket.AppendChildToRootNode(init);
    // Both refusals come before the body is compared, so a half-built initialiser left behind
    // would show there.
    EXPECT_EQ(THROWN_HR(ticket.AppendStringParameterInit(L"nk:", L"Empty", L"")), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(ticket.AppendIntegerParameterInit(L"", L"NoPrefix", 1)), E_INVALIDARG);

    EXPECT_EQ(BodyOf(ticket), ParameterInit("nk:Text", Value("<a> & \u00E9")) +
                                  ParameterInit("psk:Unsigned", Value("4294967295", "integer")) +
                                  ParameterInit("nk:Untyped", "<psf:Value>u</psf:Value>") + ParameterRef("psk:Signed") +
                                  ParameterInit("psk:Signed", Value(-1)));

    CXString text;
    EXPECT_EQ(ticket.GetStringParameterInitValue(L"nk:", L"Text", text), S_OK);
    EXPECT_EQ(text, L"<a> & \u00E9");
    EXPECT_EQ(ticket.DeleteParameterInitNodeIfExists(L"nk:", L"Text"), S_OK);
    EXPECT_EQ(ticket.DeleteParameterInitNodeIfExists(L"nk:", L"Text"), S_FALSE);
    // A missing parameter is an answer and not an error, and it must empty the text that still
    // holds the earlier value.
    EXPECT_EQ(ticket.GetStringParameterInitValue(L"nk:", L"Text", text), S_FALSE);
    EXPECT_EQ(text, L"");
}

TEST(PrintTicketXmlDocument, ATypedValueSurvivesSavingWhenTheRootDeclaresNoSchemaNamespaces)
{
    // The type of a value is named with the schema prefixes, which this root does not declare.
    // They have to be declared somewhere by the time the ticket is saved, or the saved text could
    // not be parsed again with its namespaces.
    PrintTicketXmlDocument ticket =
        LoadTicket("", Declaration("psf", FRAMEWORK_URI) + Declaration("psk", KEYWORDS_URI));
    ticket.AppendIntegerParameterInit(L"psk:", L"Copies", 3);

    const std::string saved = ReadStream(CComQIPtr<IStream>(ticket.GetDomDocument()));
    CXString text;
    EXPECT_EQ(PrintTicketXmlDocument(CXString(saved)).GetStringParameterInitValue(L"psk:", L"Copies", text), S_OK);
    EXPECT_EQ(text, L"3") << saved;
}

TEST(PrintTicketXmlDocument, TheJobTicketGoesWhereTheTargetLanguageNeedsIt)
{
    using namespace DataModelIds;
    // The parameter is what the ticket must hold in front of its feature, and the last two are the
    // pipeline properties after the call.
    struct Case
    {
        bool enable;
        tagValueEnum pdl;
        LPCWSTR text;
        std::string parameter;
        LPCWSTR forXps;
        LPCWSTR forNonXps;
    };
    // Enabled for XPS, the new text goes into the ticket and the XPS property. For PostScript it
    // goes only into the other property. When disabled or given no text, the call writes neither.
    // The old parameter leaves the ticket in all four cases, but the XPS property keeps its old
    // text unless a new one replaces it.
    const Case cases[] = {
        {true, VAL_PDL_XPS, L"new", JobTicketParameter("new"), L"new", L"(none)"},
        {true, VAL_PDL_POSTSCRIPT, L"new", "", L"old", L"new"},
        {false, VAL_PDL_XPS, L"new", "", L"old", L"(none)"},
        {true, VAL_PDL_XPS, L"", "", L"old", L"(none)"},
    };
    for (const Case& test : cases)
    {
        PrintTicketXmlDocument ticket = LoadTicket(Feature("psk:A") + JobTicketParameter("old"));
        const CComPtr<IPrintPipelinePropertyBag> properties = PlatformHost::CreatePipelinePropertyBag();
        const CComVariant old(L"old");
        properties->AddProperty(L"Norav_JcptForXps", &old);

        EXPECT_EQ(ticket.UpdateJcptFieldsInPrintTicketAndPipelinePropertiesFromDocumentFilter(test.enable, test.pdl,
                                                                                              test.text, properties),
                  S_OK);
        EXPECT_EQ(BodyOf(ticket), test.parameter + Feature("psk:A"));
        EXPECT_EQ(PropertyOf(*properties, L"Norav_JcptForXps"), test.forXps);
        EXPECT_EQ(PropertyOf(*properties, L"Norav_JcptForNonXps"), test.forNonXps);
    }

    // Elsewhere the job ticket is put before the first child, and here there is none. The percent
    // sign checks that the text is not used as a format.
    PrintTicketXmlDocument childless = LoadTicket();
    EXPECT_EQ(childless.AddOrReplaceJcptParameterInit(L"100%s"), S_OK);
    EXPECT_EQ(BodyOf(childless), JobTicketParameter("100%s"));
}

TEST(PrintTicketXmlDocument, TheSettingsBlobIsReplacedUnlessItIsTooLarge)
{
    PrintTicketXmlDocument ticket = LoadTicket(SettingsParameter("b2xk") + Feature("psk:A"));
    EXPECT_EQ(ticket.AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(ByteBuffer{0x00, 0xFF, 0x10, 0x80}), S_OK);
    // The old blob stood before the feature and the new one comes after it. The bytes 00 FF 10
    // give AP8Q, and the last byte, 80, gives gA and two padding signs.
    EXPECT_EQ(BodyOf(ticket), Feature("psk:A") + SettingsParameter("AP8QgA=="));

    const ByteBuffer largest(1500, 0xAB);
    EXPECT_EQ(ticket.AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(largest), S_OK);
    // The limit lies between 1500 and 1501 bytes. The refusal must come before the stored blob is
    // removed, since the read below still expects the largest one.
    EXPECT_EQ(ticket.AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(ByteBuffer(1501, 0xCD)), E_FAIL);

    ByteBuffer read;
    EXPECT_EQ(ticket.GetNoravCompleteDocSettingsFromPrintTicket(read), S_OK);
    EXPECT_EQ(read, largest);
}

TEST(PrintTicketXmlDocument, AMissingOrDamagedSettingsBlobReadsAsEmpty)
{
    // No parameter, text that is not Base64, and no document at all each have their own code. The
    // cast picks the constructor, as a bare null pointer would fit more than one type.
    const std::pair<PrintTicketXmlDocument, HRESULT> cases[] = {
        {LoadTicket(), S_FALSE},
        {LoadTicket(SettingsParameter("b2xk!not Base64")), E_FAIL},
        {PrintTicketXmlDocument(static_cast<IXMLDOMDocument2*>(nullptr)), E_PENDING},
    };
    for (const auto& [ticket, result] : cases)
    {
        // Filled beforehand, so the check for emptiness proves that the buffer is cleared on each
        // of the failing paths.
        ByteBuffer read{1, 2, 3};
        EXPECT_EQ(ticket.GetNoravCompleteDocSettingsFromPrintTicket(read), result);
        EXPECT_TRUE(read.empty());
    }
}

TEST(PrintTicketXmlDocument, AnEditedTicketSavesAsXmlWithNothingElseChanged)
{
    // The foreign namespace, its parameter and the comment are nothing the edits below know about,
    // and they have to come through unchanged.
    const auto ticketWith = [](const std::string& orientation, const std::string& added) {
        return Ticket(ParameterInit("ns0000:Snapshot", Value("AAAA")) + "<!-- kept -->" +
                          Feature("psk:PageOrientation", Option(orientation)) + added,
                      PublicDeclarations() + Declaration("ns0000", L"urn:another-driver"));
    };
    PrintTicketXmlDocument ticket(MakeStream(ticketWith("psk:Portrait", "")).p);
    ticket.SetFeatureOption(L"PageOrientation", true, L"Landscape", true);
    // In XML text the sequence ]]> must not appear as it is, so saving has to escape it.
    ticket.AppendStringParameterInit(L"psk:", L"Note", L"]]> \u20AC");

    const TemporaryFolder folder;
    // Canonical form evens out differences that carry no meaning, such as the order of attributes
    // or the way a character is escaped. Any error output fails the test too, so the saved ticket
    // must also be well formed.
    const auto canonical = [&](const std::string& xml) {
        WriteFile(folder / "ticket.xml", xml);
        const CommandResult result = RunCommand("xmllint --c14n " + (folder / "ticket.xml").string());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, "");
        return result.output;
    };
    EXPECT_EQ(canonical(ReadStream(CComQIPtr<IStream>(ticket.GetDomDocument()))),
              canonical(ticketWith("psk:Landscape", ParameterInit("psk:Note", Value("]]> \u20AC")))));
}

// No public operation deletes orphans. An explicit instantiation may name a private member, and so lends it out.
HRESULT DeleteOrphans(PrintTicketXmlDocument& ticket, IXMLDOMNodeList* references, IXMLDOMNodeList* inits);

// Instantiating the template defines the function declared above, with the member pointer built
// in. The earlier declaration is what lets the test find it by name, and an instantiation for
// another member would define it twice.
template <auto kMember>
struct OrphanDeletion
{
    friend HRESULT DeleteOrphans(PrintTicketXmlDocument& ticket, IXMLDOMNodeList* references, IXMLDOMNodeList* inits)
    {
        return (ticket.*kMember)(references, inits);
    }
};
template struct OrphanDeletion<&PrintTicketXmlDocument::DeleteParamInitOrphans>;

TEST(PrintTicketXmlDocument, OrphansAreTheInitialisersThatNoReferenceNames)
{
    const std::string named = ParameterInit("psk:A") + ParameterInit("psk:B");
    // With a reference to B, initialiser A goes while B and the unnamed one stay. With no
    // reference at all, the unnamed one goes as well.
    const std::pair<std::string, std::string> cases[] = {
        {ParameterRef("psk:B") + named + ParameterInit(""),
         ParameterRef("psk:B") + ParameterInit("psk:B") + ParameterInit("")},
        {named + ParameterInit(""), ""},
    };
    for (const auto& [before, after] : cases)
    {
        PrintTicketXmlDocument ticket = LoadTicket(before);
        CComPtr<IXMLDOMNodeList> references;
        CComPtr<IXMLDOMNodeList> inits;
        ticket.GetRootNode()->selectNodes(CComBSTR(L"psf:ParameterRef"), &references);
        ticket.GetRootNode()->selectNodes(CComBSTR(L"psf:ParameterInit"), &inits);

        EXPECT_EQ(DeleteOrphans(ticket, references, inits), S_OK);
        EXPECT_EQ(BodyOf(ticket), after);
    }
}
