/*
 * Exercises print capabilities documents by building small schema bodies as strings, loading them,
 * running one operation and comparing the resulting body as exact text, so element order counts
 * too. Media size cases go through SizeOf, which pairs a capabilities document holding one feature
 * with a print ticket and passes the caller's own size along. The last test creates a document
 * from a registered printer and counts provider closes through a call hook. Printers, hooks,
 * failures and locales are held by scoped objects, so where they are declared decides which calls
 * they affect.
 */
#include "printschema/PrintCapabilitiesXmlDocument.h"

#include "host/CallHooks.h"
#include "host/Locale.h"
#include "support/ExamplePrinter.h"
#include "support/SchemaXml.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace PrintSchema;
using namespace SchemaXml;

namespace
{

std::string DataType(const std::string& type)
{
    return Property("psf:DataType", Value("xsd:" + type, "QName"));
}

std::string MandatoryAndUnit(const std::string& mandatory, const std::string& unit)
{
    return Property("psf:Mandatory", Value("psk:" + mandatory, "QName")) + Property("psf:UnitType", Value(unit));
}

// A query that fails is reported with its text but does not end the test, so the caller carries on
// with the returned node even then.
CComPtr<IXMLDOMNode> Find(const PrintSchemaXmlDocument& document, LPCWSTR query)
{
    CComPtr<IXMLDOMNode> node;
    EXPECT_EQ(document.GetNode(query, &node), S_OK) << query;
    return node;
}

// The pair goes in as the caller's width and length and comes back as the call left it, which
// shows whether those values were kept or replaced. The first option in the document is the one
// being measured.
std::pair<int, int> SizeOf(const std::string& option, const std::string& ticketBody, std::pair<int, int> size = {})
{
    const PrintCapabilitiesXmlDocument capabilities = LoadCapabilities(Feature("psk:PageMediaSize", option));
    const PrintTicketXmlDocument ticket = LoadTicket(ticketBody);
    capabilities.GetWidthAndLengthPropertyValues(&ticket, Find(capabilities, L"//psf:Option"), size.first, size.second);
    return size;
}

} // namespace

TEST(PrintCapabilitiesXmlDocument, ParameterDefinitionsListTheirPropertiesInOrder)
{
    PrintCapabilitiesXmlDocument capabilities = LoadCapabilities();
    CComPtr<IXMLDOMElement> definition;
    // Deleting the definition after each comparison empties the body again, so the next definition
    // can reuse the name nk:P and still be compared alone.
    const auto expectDefinition = [&](const std::string& properties) {
        capabilities.AppendChildToRootNode(definition);
        EXPECT_EQ(BodyOf(capabilities), ParameterDef("nk:P", properties));
        EXPECT_EQ(capabilities.DeleteParameterDefNodeIfExists(L"nk:", L"P"), S_OK);
    };

    // The expected order is default, maximum, minimum, while the calls below pass default,
    // minimum, maximum: 2, -1, 9.
    const std::string integer = DataType("integer") + Property("psf:DefaultValue", Value(2)) +
                                Property("psf:MaxValue", Value(9)) + Property("psf:MinValue", Value(-1)) +
                                MandatoryAndUnit("Optional", "copies");
    // An empty display name and a multiple of 0 leave both properties out; the next call passes N
    // and 1, and both appear at the end.
    capabilities.CreateIntegerParameterDef(L"nk:", L"P", SCHEMA_OPTIONAL, L"", 2, -1, 9, 0, L"copies", &definition);
    expectDefinition(integer);
    capabilities.CreateIntegerParameterDef(L"nk:", L"P", SCHEMA_OPTIONAL, L"N", 2, -1, 9, 1, L"copies", &definition);
    expectDefinition(integer + Property("psf:Multiple", Value(1)) + DisplayName("N"));

    // A null default still yields a DefaultValue with empty text, and for strings it comes last
    // instead of following the data type.
    capabilities.CreateStringParameterDef(L"nk:", L"P", SCHEMA_CONDITIONAL, L"N", nullptr, 4, 10, L"", &definition);
    expectDefinition(DataType("string") + Property("psf:MaxLength", Value(10)) + Property("psf:MinLength", Value(4)) +
                     MandatoryAndUnit("Conditional", "") + DisplayName("N") + Property("psf:DefaultValue", Value("")));

    // Reals are written with two decimals, so 1.5 becomes 1.50 and 4 becomes 4.00. The limits and
    // the multiple are marked decimal, the default value is not.
    capabilities.CreateRealParameterDef(L"nk:", L"P", SCHEMA_OPTIONAL, L"N", 1.5, 0.25, 4, 0.5, L"mm", &definition);
    expectDefinition(DataType("decimal") + Property("psf:DefaultValue", Value("1.50")) +
                     Property("psf:MaxValue", Value("4.00", "decimal")) +
                     Property("psf:MinValue", Value("0.25", "decimal")) + MandatoryAndUnit("Optional", "mm") +
                     Property("psf:Multiple", Value("0.50", "decimal")) + DisplayName("N"));

    // The last comparison already removed the definition, and deleting an absent one answers
    // S_FALSE instead of throwing.
    EXPECT_EQ(capabilities.DeleteParameterDefNodeIfExists(L"nk:", L"P"), S_FALSE);
}

TEST(PrintCapabilitiesXmlDocument, FeaturesAndOptionsLeaveOutWhatIsEmpty)
{
    PrintCapabilitiesXmlDocument capabilities = LoadCapabilities();
    CComPtr<IXMLDOMElement> feature;

    capabilities.CreatePickOneFeature(L"A", L"Feature A", &feature);
    capabilities.CreateAndAppendOption(L"B", L"nk:", L"Option B", constrained::AdminSettings, feature);
    // An empty name with null display name and null constraint is accepted and gives a bare
    // option.
    capabilities.CreateAndAppendOption(L"", L"psk:", nullptr, nullptr, feature);
    // The expected body has no trace of C, so a refused option must not stay behind in the
    // feature.
    EXPECT_EQ(THROWN_HR(capabilities.CreateAndAppendOption(L"C", L"", L"", L"", feature)), E_INVALIDARG);
    capabilities.AppendChildToRootNode(feature);
    capabilities.CreateFeature(L"D", L"", &feature);
    capabilities.AppendChildToRootNode(feature);

    EXPECT_EQ(BodyOf(capabilities),
              Feature("psk:A", DisplayName("Feature A") + Property("psf:SelectionType", Value("psk:PickOne", "QName")) +
                                   ConstrainedOption("nk:B", "psk:AdminSettings", DisplayName("Option B")) +
                                   Option("")) +
                  Feature("psk:D"));
}

TEST(PrintCapabilitiesXmlDocument, RenamesOnlyTheNodeThatIsMeant)
{
    // The decoys stand before the target: an option also named psk:C inside a sub-feature, and a
    // sibling with another name. A search through all descendants would rename the nested one.
    const auto body = [](const std::string& displayName) {
        return Feature("psk:A", Feature("psk:Sub", Option("psk:C", DisplayName("nested"))) +
                                    Option("psk:B", DisplayName("first")) + Option("psk:C", DisplayName(displayName)));
    };
    PrintCapabilitiesXmlDocument capabilities = LoadCapabilities(body("old"));
    const CComPtr<IXMLDOMNode> feature = Find(capabilities, L"//psf:Feature");

    EXPECT_EQ(capabilities.ReplaceOptionDisplayNamePropertyValue(feature, L"psk:", L"C", L"new"), S_OK);
    // The keyword matches but the prefix does not, so nothing is renamed and the answer is
    // S_FALSE.
    EXPECT_EQ(capabilities.ReplaceOptionDisplayNamePropertyValue(feature, L"nk:", L"C", L"other"), S_FALSE);
    // The feature has no display name of its own, and those of its options must not be taken
    // instead.
    EXPECT_EQ(capabilities.ReplaceDisplayNamePropertyValue(feature, L"other"), E_ELEMENT_NOT_FOUND);
    EXPECT_EQ(THROWN_HR(capabilities.ReplaceOptionDisplayNamePropertyValue(feature, L"psk:", L"C", L"")), E_INVALIDARG);
    EXPECT_EQ(BodyOf(capabilities), body("new"));

    CComPtr<IXMLDOMNodeList> options;
    LONG count = 0;
    capabilities.GetChildOptionNodes(feature, &options);
    options->get_length(&count);
    // Only direct children count; the option inside psk:Sub would make it three.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(capabilities.GetChildDisplayNamePropertyValue(Find(capabilities, L"/*/*/psf:Option[2]")), L"new");
}

TEST(PrintCapabilitiesXmlDocument, ANamedSizeMustStateBothSides)
{
    // The option states its own size, so the ticket's custom size of 1 by 2 is ignored.
    EXPECT_EQ(SizeOf(Option("psk:ISOA4", MediaSize(210000, 297000)), CustomMediaSize(1, 2)), std::pair(210000, 297000));

    const std::string width = ScoredProperty("psk:MediaSizeWidth", Value(1));
    // The first option lacks a height while the next one has both sides. A lookup that left the
    // option would find 2 there and wrongly succeed.
    EXPECT_EQ(THROWN_HR(SizeOf(Option("psk:ISOA4", width) + Option("psk:Next", MediaSize(1, 2)), "")), E_FAIL);
    // A height given as a parameter reference does not count as a stated side.
    EXPECT_EQ(THROWN_HR(SizeOf(
                  Option("psk:ISOA4", width + ScoredProperty("psk:MediaSizeHeight", ParameterRef("psk:P"))), "")),
              E_FAIL);
}

TEST(PrintCapabilitiesXmlDocument, TheCustomSizeIsTheTicketsOrTheCallersOrTheLocales)
{
    const std::string custom = Option("psk:CustomMediaSize");
    const std::string a5 = Feature("psk:PageMediaSize", Option("psk:ISOA5", MediaSize(148000, 210000)));

    EXPECT_EQ(SizeOf(custom, CustomMediaSize(100, 200), {7, 8}), std::pair(100, 200));
    // The ticket selects another size, so its 148000 by 210000 is not used and the caller's 7 by 8
    // stays.
    EXPECT_EQ(SizeOf(custom, a5, {7, 8}), std::pair(7, 8));
    // A ticket that selects the custom size without stating its sides is an error and does not
    // fall through to the locale.
    EXPECT_EQ(THROWN_HR(SizeOf(custom, Feature("psk:PageMediaSize", custom))), E_ELEMENT_NOT_FOUND);
    {
        const PlatformHost::ScopedUserLocale locale("en-US");
        // One zero side discards the caller's whole pair: 7 by 0 becomes the Letter size, 8.5 by
        // 11 inches in micrometres.
        EXPECT_EQ(SizeOf(custom, a5, {7, 0}), std::pair(215900, 279400));
    }
    const PlatformHost::ScopedUserLocale locale("de-DE");
    // A zero width in the ticket is passed over in the same way, and as the caller's pair is zero
    // too, the German locale supplies A4.
    EXPECT_EQ(SizeOf(custom, CustomMediaSize(0, 200)), std::pair(210000, 297000));
}

TEST(PrintCapabilitiesXmlDocument, ComesFromAPrintersProviderWhichIsClosedAgain)
{
    const auto create = PrintCapabilitiesXmlDocument::CreatePrintCapabilitiesXmlDocument;
    const PlatformHost::ScopedPrinter printer(ExamplePrinter());
    int closed = 0;
    const PlatformHost::ScopedCallHook countCloses("PTCloseProvider", [&] {
        ++closed;
        return S_OK;
    });

    // An unknown printer gives null instead of an exception, and no provider is closed for it.
    EXPECT_EQ(create(L"No Such Printer"), nullptr);
    EXPECT_EQ(closed, 0);

    const std::unique_ptr<PrintCapabilitiesXmlDocument> capabilities = create(printer.Name().c_str());
    ASSERT_NE(capabilities, nullptr);
    const CComPtr<IXMLDOMNode> a4 = Find(*capabilities, L"//psf:Option[@name = 'psk:ISOA4']");
    EXPECT_EQ(capabilities->GetChildScoredPropertyValueAsInteger(a4, L"MediaSizeHeight"), 297000);
    // The document is still in use here, so it does not depend on an open provider.
    EXPECT_EQ(closed, 1);

    // The failure strikes after the provider has been opened, so the count must reach 2 even
    // though create leaves by an exception.
    const PlatformHost::ScopedCallFailure failure("PTGetPrintCapabilities", E_ACCESSDENIED);
    EXPECT_EQ(THROWN_HR(create(printer.Name().c_str())), E_ACCESSDENIED);
    EXPECT_EQ(closed, 2);
}
