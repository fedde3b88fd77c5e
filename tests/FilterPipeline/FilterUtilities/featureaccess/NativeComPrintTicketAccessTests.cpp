/*
 * Exercises reading and writing print settings through a pair of XML documents, the ticket with
 * the current choices and the capabilities with what is offered. Most tests build both from short
 * fragments, call the access object and compare either its outputs or the whole remaining ticket
 * body. Comparing the body also pins the order of elements, since some setters append and others
 * edit in place. Namespace prefixes are looked up in the ticket and applied to both documents,
 * which several tests depend on. Outputs are often preloaded with stale values to show that a
 * getter resets them.
 */
#include "featureaccess/NativeComPrintTicketAccess.h"

#include "support/SchemaXml.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace PrintSchema;
using namespace SchemaXml;

namespace
{

using Access = NativeComPrintTicketAccess;

// Keeps both documents next to the access object working on them, so that a change made through
// access can be read from ticket afterwards.
struct Job
{
    Job(const std::string& ticketBody, const std::string& capabilitiesBody = {},
        const std::string& ticketDeclarations = AllDeclarations())
        : ticket(LoadTicket(ticketBody, ticketDeclarations)), capabilities(LoadCapabilities(capabilitiesBody))
    {}

    CXString OptionOf(const CXString& name) const
    {
        // The stale text makes sure that the getter clears its output when there is no current
        // option.
        CXString option = L"stale";
        access.GetCurrentValueOptionFeature(name, option);
        return option;
    }

    PrintTicketXmlDocument ticket;
    PrintCapabilitiesXmlDocument capabilities;
    // Members are initialised in declaration order, so this one has to stay below the two
    // documents it is built from.
    Access access{ticket, capabilities};
};

std::string Limit(const std::string& name, int value)
{
    return Property("psf:" + name, Value(value));
}

std::string PagesPerSheet(const std::string& feature, int pages)
{
    // The option has no name; its only identity is the scored page count.
    return Feature(feature, Option("", ScoredProperty("psk:PagesPerSheet", Value(pages))));
}

std::string SelectedSize(const std::string& option, int width, int height)
{
    return Feature("psk:PageMediaSize", Option(option, MediaSize(width, height)));
}

std::pair<Dimension, Dimension> Micrometres(int first, int second)
{
    return {Dimension(first, Dimension::Micrometre), Dimension(second, Dimension::Micrometre)};
}

// The fourth size has no display name, which ends the list.
std::string OfferedSizes()
{
    // The custom size carries no sides of its own; they come from the ticket. ISOA3 is complete
    // but lies behind the faulty ISOA5, so it can be neither listed nor selected.
    return Feature("psk:PageMediaSize",
                   Option("psk:ISOA4", DisplayName("A4") + MediaSize(210000, 297000)) +
                       ConstrainedOption("nk:Card", "psk:DeviceSettings", DisplayName("Card") + MediaSize(90, 55)) +
                       Option("psk:CustomMediaSize", DisplayName("Custom")) +
                       Option("psk:ISOA5", MediaSize(148000, 210000)) +
                       Option("psk:ISOA3", DisplayName("A3") + MediaSize(297000, 420000)));
}

} // namespace

TEST(NativeComPrintTicketAccess, AFeatureIsSupportedUnderItsOwnNamespaceAndKindOnly)
{
    const std::pair<std::string, std::string> features[] = {
        {"psk:", "JobDuplexAllDocumentsContiguously"},
        {"psk:", "DocumentCollate"},
        {"psk:", "PageOutputColor"},
        {"psk:", "PageMediaSize"},
        {"psk:", "PageMediaType"},
        {"psk:", "PageMediaColor"},
        {"psk:", "JobStapleAllDocuments"},
        {"psk:", "PageInputBin"},
        {"psk:", "JobInputBin"},
        {"psk:", "PageResolution"},
        {"psk:", "PageOrientation"},
        {"psk:", "JobHolePunch"},
        {"psk:", "JobNUpAllDocumentsContiguously"},
        {"psk:", "DocumentNUp"},
        {"psk:", "JobBindAllDocuments"},
        {"nk:", "JobIdentification"},
        {"nk:", "PageBorderless"},
    };
    for (const auto& [prefix, name] : features)
    {
        // Offers the right name twice in the wrong way: as a feature under another prefix, and as
        // a parameter under the right one. Neither may count as support.
        const std::string misplaced = Feature("psk11:" + name) + ParameterDef(prefix + name);
        EXPECT_TRUE(Job("", Feature(prefix + name)).access.IsSupportedPrintTicketFeature(CXString(name))) << name;
        EXPECT_FALSE(Job("", misplaced).access.IsSupportedPrintTicketFeature(CXString(name))) << name;
    }
    // Being offered is not enough; a name outside the known set is refused even with the right
    // prefix.
    EXPECT_FALSE(Job("", Feature("psk:PageScaling")).access.IsSupportedPrintTicketFeature(L"PageScaling"));
}

TEST(NativeComPrintTicketAccess, AParametersSupportAndRangeComeFromItsDefinition)
{
    const std::string lengths = Limit("MinLength", 4) + Limit("MaxLength", 10);
    // What makes a parameter supported differs by name. Copies need a maximum: with only MinValue
    // 2 they are unsupported, and the range is {1, 0}, as the minimum stays 1. The secure print
    // parameter needs some limit to be supported, but both lengths to report a range. The passcode
    // string reports {4, 10} although it is unsupported without its feature. The Norav settings
    // need just a definition and report {0, 0} even when lengths are given.
    const std::tuple<LPCWSTR, std::string, bool, std::pair<int, int>> cases[] = {
        {L"JobCopiesAllDocuments", ParameterDef("psk:JobCopiesAllDocuments", Limit("MaxValue", 99)), true, {1, 99}},
        {L"JobCopiesAllDocuments", ParameterDef("psk:JobCopiesAllDocuments", Limit("MinValue", 2)), false, {1, 0}},
        {L"JobSimpleSecurePrint", ParameterDef("nk:JobSimpleSecurePrint", lengths), true, {4, 10}},
        {L"JobSimpleSecurePrint", ParameterDef("nk:JobSimpleSecurePrint", Limit("MinLength", 4)), true, {0, 0}},
        {L"JobSimpleSecurePrint", ParameterDef("nk:JobSimpleSecurePrint"), false, {0, 0}},
        {L"JobPasscodeString", ParameterDef("psk11:JobPasscodeString", lengths), false, {4, 10}},
        {L"JobNoravCompleteDocSettings", ParameterDef("nk:JobNoravCompleteDocSettings", lengths), true, {0, 0}},
        {L"JobNoravPublicDocSettings", ParameterDef("nk:JobNoravPublicDocSettings"), true, {0, 0}},
    };
    for (const auto& [name, definition, supported, expectedRange] : cases)
    {
        const Job job("", definition);
        // No case expects -1, so a range that the getter left alone would show up.
        std::pair range(-1, -1);
        job.access.GetRangeCapability(name, range);
        EXPECT_EQ(range, expectedRange) << definition;
        EXPECT_EQ(job.access.IsSupportedPrintTicketFeature(name), supported) << definition;
    }
}

TEST(NativeComPrintTicketAccess, ThePasscodeNeedsTheTicketTheCapabilitiesAndTheDevice)
{
    const auto passcode = [](const std::string& option) { return Feature("psk11:JobPasscode", option); };
    const std::string off = passcode(Option("psk:Off"));
    const std::string text = ParameterDef("psk11:JobPasscodeString");
    // The feature must be in both ticket and capabilities, and the text additionally needs its
    // parameter definition. A nameless ticket option is accepted, but one named without a prefix
    // is not. Of the constraints, a device settings one on the On option withdraws support,
    // whatever its letter case and even without a prefix; the same kind on Off, or an admin one on
    // On, does not.
    const std::tuple<std::string, std::string, bool, bool> cases[] = {
        {off, off + text, true, true},
        {passcode(Option("")), off + text, true, true},
        {off, off, true, false},
        {off, text, false, false},
        {"", off + text, false, false},
        {passcode(Option("Off")), off + text, false, false},
        {off, passcode(ConstrainedOption("psk:On", "psk:AdminSettings")) + text, true, true},
        {off, passcode(ConstrainedOption("psk:Off", "psk:DeviceSettings")) + text, true, true},
        {off, passcode(ConstrainedOption("psk:On", "devicesettings")) + text, false, false},
    };
    for (const auto& [ticket, capabilities, featureSupported, textSupported] : cases)
    {
        SCOPED_TRACE(ticket + " with " + capabilities);
        const Job job(ticket, capabilities);
        EXPECT_EQ(job.access.IsSupportedPrintTicketFeature(L"JobPasscode"), featureSupported);
        EXPECT_EQ(job.access.IsSupportedPrintTicketFeature(L"JobPasscodeString"), textSupported);
    }
}

TEST(NativeComPrintTicketAccess, WithoutKeywordsV11ThePasscodeIsOffAndCannotBeSet)
{
    // The name has no prefix on purpose. If a missing namespace were treated as an empty prefix,
    // this feature would match, be reported as On and be changed by the setters below.
    const std::string unprefixed = Feature("JobPasscode", Option("psk:On"));
    Job job(unprefixed, unprefixed, PublicDeclarations());

    job.access.SetCurrentValueOptionFeature(L"JobPasscode", L"Off");
    job.access.SetCurrentValueStringFeature(L"JobPasscodeString", L"1234");

    EXPECT_FALSE(job.access.IsSupportedPrintTicketFeature(L"JobPasscode"));
    EXPECT_EQ(job.OptionOf(L"JobPasscode"), L"Off");
    EXPECT_EQ(BodyOf(job.ticket), unprefixed);
}

TEST(NativeComPrintTicketAccess, DescribesEachOfferedOption)
{
    const std::string pages = ScoredProperty("psk:PagesPerSheet", Value(2));
    // Children are examined in order. The fourth option has its page count before the display name
    // and is therefore called 2; the last has them the other way round and stays nameless. The
    // empty display name is passed over in favour of A. An unknown prefix remains part of the
    // option name, and on a constraint it makes the constraint count as none. The nested feature's
    // option must not appear in the list.
    const Job job("", Feature("psk:DocumentNUp",
                              DisplayName("Layout") + Feature("psk:Sub", Option("psk:Nested")) +
                                  ConstrainedOption("psk:A4", "psk:adminsettings", DisplayName("") + DisplayName("A")) +
                                  ConstrainedOption("nk:Mine", "PrintTicketSettings", Property("psk:P", Value("B"))) +
                                  ConstrainedOption("ns0000:Other", "x:DeviceSettings") +
                                  Option("", pages + ScoredProperty("nk:Later", Value(3)) + DisplayName("Two")) +
                                  Option("", DisplayName("First") + pages)));
    const std::vector<Access::OptionTuple> expected = {
        {L"A4", L"A", Access::PTNS_PSK, KEYWORDS_URI, Access::CONSTRAINED_ADMIN_SETTINGS},
        {L"Mine", L"", Access::PTNS_PRIVATE, USER_KEYWORDS_URI, Access::CONSTRAINED_PRINT_TICKET_SETTINGS},
        {L"ns0000:Other", L"", Access::PTNS_NONE, L"", Access::CONSTRAINED_NONE},
        {L"2", L"Two", Access::PTNS_PSK, KEYWORDS_URI, Access::CONSTRAINED_NONE},
        {L"", L"First", Access::PTNS_NONE, L"", Access::CONSTRAINED_NONE},
    };
    std::vector<Access::OptionTuple> options;
    CXString displayName;

    job.access.GetCapabilitiesOptionFeature(L"DocumentNUp", options);
    job.access.GetFeatureDisplayName(L"DocumentNUp", displayName);
    EXPECT_EQ(options, expected);
    EXPECT_EQ(displayName, L"Layout");

    // One name is absent and the other exists only as a nested feature. Both must clear the
    // results left by the previous calls.
    for (LPCWSTR missing : {L"PageOrientation", L"Sub"})
    {
        job.access.GetCapabilitiesOptionFeature(missing, options);
        job.access.GetFeatureDisplayName(missing, displayName);
        EXPECT_TRUE(options.empty());
        EXPECT_EQ(displayName, L"");
    }
}

TEST(NativeComPrintTicketAccess, ThePrefixesAreTheTicketsAlone)
{
    // The declarations passed here belong to the ticket, yet they decide how the capabilities are
    // read: ns0000 now resolves to the IPP keywords and is stripped from tray-1.
    const Job undeclared("", Feature("psk:PageInputBin", Option("ns0000:tray-1")), PublicDeclarations());
    std::vector<Access::OptionTuple> options;
    undeclared.access.GetCapabilitiesOptionFeature(L"PageInputBin", options);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(options, (std::vector<Access::OptionTuple>{
                           {L"tray-1", L"", Access::PTNS_PRIVATE, SCHEMA_KEYWORDS_IPP, Access::CONSTRAINED_NONE}}));

    // The ticket binds the keywords namespace to k, so a feature written with psk in the
    // capabilities is no longer recognised.
    const Job renamed("", Feature("psk:PageInputBin"),
                      Declaration("psf", FRAMEWORK_URI) + Declaration("k", KEYWORDS_URI));
    EXPECT_FALSE(renamed.access.IsSupportedPrintTicketFeature(L"PageInputBin"));

    // An undeclared namespace has the empty prefix, with which no name is taken to begin.
    const Job withoutKeywords("", Feature("nk:JobIdentification", Option("nk:JobIdOff")),
                              Declaration("psf", FRAMEWORK_URI) + Declaration("nk", USER_KEYWORDS_URI));
    withoutKeywords.access.GetCapabilitiesOptionFeature(L"JobIdentification", options);
    EXPECT_EQ(options, (std::vector<Access::OptionTuple>{
                           {L"JobIdOff", L"", Access::PTNS_PRIVATE, USER_KEYWORDS_URI, Access::CONSTRAINED_NONE}}));
}

TEST(NativeComPrintTicketAccess, ListsMediaSizesUpToTheFirstFaultyOne)
{
    // The ticket's 100 by 200 supplies the sides of the custom entry, which has none in the
    // capabilities.
    const Job job(CustomMediaSize(100, 200), OfferedSizes());
    // Sides are listed width first here, the reverse of the current media size getter.
    const std::vector<Access::MediaSizeTuple> expected = {
        {L"ISOA4", L"A4", Access::PTNS_PSK, KEYWORDS_URI, Access::CONSTRAINED_NONE, Micrometres(210000, 297000)},
        {L"Card", L"Card", Access::PTNS_PRIVATE, USER_KEYWORDS_URI, Access::CONSTRAINED_DEVICE_SETTINGS,
         Micrometres(90, 55)},
        {L"CustomMediaSize", L"Custom", Access::PTNS_PSK, KEYWORDS_URI, Access::CONSTRAINED_NONE,
         Micrometres(100, 200)},
    };
    std::vector<Access::MediaSizeTuple> sizes;

    job.access.GetCapabilitiesMediaSizeFeature(L"PageMediaSize", sizes);
    EXPECT_EQ(sizes, expected);
    job.access.GetCapabilitiesMediaSizeFeature(L"Unknown", sizes);
    EXPECT_TRUE(sizes.empty());
}

TEST(NativeComPrintTicketAccess, TheCurrentOptionIsItsNameOrElseItsFirstScoredValue)
{
    const auto scored = [](const std::string& text) { return ScoredProperty("psk:P", Value(text)); };
    // Any prefix is cut from an option's name, even the unknown x, but from a scored value only a
    // known one is. Plain properties and empty scored values are skipped, so the second case gives
    // 4. A nameless option without a value passes the search on to the next option. A name without
    // a colon ends it with an empty result, even though a scored value follows.
    const std::pair<std::string, LPCWSTR> cases[] = {
        {Option("x:Named", scored("4")), L"Named"},
        {Option("", Property("psk:P", Value(1)) + scored("") + scored("4") + scored("6")), L"4"},
        {Option("") + Option("", scored("nk:Keyword")), L"Keyword"},
        {Option("", scored("x:Keyword")), L"x:Keyword"},
        {Option("NoColon", scored("4")), L""},
        {"", L""},
    };
    for (const auto& [options, expected] : cases)
    {
        EXPECT_EQ(Job(Feature("psk:DocumentNUp", options)).OptionOf(L"DocumentNUp"), expected) << options;
    }
    // The ticket does select an option, but the feature is not among the known ones, so the answer
    // is empty.
    EXPECT_EQ(Job(Feature("psk:PageScaling", Option("psk:None"))).OptionOf(L"PageScaling"), L"");
}

TEST(NativeComPrintTicketAccess, TheCurrentMediaSizeComesHeightFirstOrNotAtAll)
{
    const std::string widthOnly = Option("psk:ISOA4", ScoredProperty("psk:MediaSizeWidth", Value(210000)));
    // The name and the sides stand or fall together: a missing height or a name without a colon
    // blanks the name and zeroes both sides. A full entry of 210000 by 297000 returns 297000
    // first.
    const std::tuple<std::string, LPCWSTR, std::pair<Dimension, Dimension>> cases[] = {
        {SelectedSize("psk:ISOA4", 210000, 297000), L"ISOA4", Micrometres(297000, 210000)},
        {CustomMediaSize(100, 200), L"CustomMediaSize", Micrometres(200, 100)},
        {Feature("psk:PageMediaSize", widthOnly), L"", Micrometres(0, 0)},
        {SelectedSize("NoColon", 1, 2), L"", Micrometres(0, 0)},
        {"", L"", Micrometres(0, 0)},
    };
    for (const auto& [ticket, expectedOption, expectedSides] : cases)
    {
        CXString option = L"stale";
        // Starting from 1 distinguishes sides that were set to zero from sides that were never
        // touched.
        auto sides = Micrometres(1, 1);
        Job(ticket).access.GetCurrentValueMediaSizeFeature(L"PageMediaSize", option, sides.first, sides.second);
        EXPECT_EQ(option, expectedOption) << ticket;
        EXPECT_EQ(sides, expectedSides) << ticket;
    }
}

TEST(NativeComPrintTicketAccess, ParametersAreReplacedAtTheEndAndReadBack)
{
    // A feature with the same name as the secure print parameter. It must survive both setting and
    // removing that parameter.
    const std::string feature = Feature("nk:JobSimpleSecurePrint");
    Job job(ParameterInit("psk:JobCopiesAllDocuments", Value("many")) + feature);
    Access& access = job.access;
    // Text that is not a number reads as 0.
    EXPECT_EQ(access.GetCurrentValueIntegerFeature(L"JobCopiesAllDocuments"), 0);

    // The old initialiser is removed and the new one appended, which is why the copies follow the
    // feature in the expected body although they preceded it at the start.
    access.SetCurrentValueIntegerFeature(L"JobCopiesAllDocuments", 3);
    access.SetCurrentValueStringFeature(L"JobPasscodeString", L"0042");
    access.SetCurrentValueStringFeature(L"JobSimpleSecurePrint", L"MQAyAKwg");
    access.SetCurrentValueBase64EncodedCompleteDocSettings(L"AAEC");
    access.SetJobNoravPublicDocSettingsXml("<a>\u00E9</a>");
    // Unknown names are ignored by both setters, so neither call leaves a trace in the body
    // compared next.
    access.SetCurrentValueIntegerFeature(L"Unknown", 1);
    access.SetCurrentValueStringFeature(L"Unknown", L"text");

    const std::string copies = ParameterInit("psk:JobCopiesAllDocuments", Value(3));
    EXPECT_EQ(BodyOf(job.ticket), feature + copies + ParameterInit("psk11:JobPasscodeString", Value("0042")) +
                                      ParameterInit("nk:JobSimpleSecurePrint", Value("MQAyAKwg")) +
                                      ParameterInit("nk:JobNoravCompleteDocSettings", Value("AAEC")) +
                                      ParameterInit("nk:JobNoravPublicDocSettings", Value("<a>\u00E9</a>")));
    CXString text;
    CPString xml;
    EXPECT_EQ(access.GetCurrentValueIntegerFeature(L"JobCopiesAllDocuments"), 3);
    access.GetCurrentValueStringFeature(L"JobPasscodeString", text);
    EXPECT_EQ(text, L"0042");
    access.GetCurrentValueBase64EncodedCompleteDocSettings(text);
    EXPECT_EQ(text, L"AAEC");
    access.GetCurrentValueJobSimpleSecurePrintPassword(text);
    // The setter stored the encoded text as given; this getter returns it decoded, while the other
    // string getters return the stored text unchanged.
    EXPECT_EQ(text, L"12\u20AC");
    access.GetJobNoravPublicDocSettingsXml(xml);
    EXPECT_EQ(xml, "<a>\u00E9</a>");

    // Setting an empty value removes the parameter instead of storing an empty one. The secure
    // print password has its own removal call.
    access.SetCurrentValueStringFeature(L"JobPasscodeString", L"");
    access.RemoveSecurePrintFeature();
    access.SetCurrentValueBase64EncodedCompleteDocSettings(L"");
    access.SetJobNoravPublicDocSettingsXml("");
    // The variable still holds the earlier password, so this also shows that the getter clears it
    // when the parameter is gone.
    access.GetCurrentValueJobSimpleSecurePrintPassword(text);
    EXPECT_EQ(text, L"");
    EXPECT_EQ(BodyOf(job.ticket), feature + copies);
}

TEST(NativeComPrintTicketAccess, SettingAnOptionFollowsTheRuleOfItsFeature)
{
    const auto selects = [](const std::string& feature, const std::string& option) {
        return Feature(feature, Option(option));
    };
    // Sepia, tray-1 and Card are offered under the private prefix, to show which setters take the
    // prefix from the capabilities and which do not.
    const std::string capabilities = OfferedSizes() + selects("psk:PageOutputColor", "nk:Sepia") +
                                     Feature("psk:PageInputBin", Option("psk:Manual") + Option("nk:tray-1")) +
                                     selects("nk:JobIdentification", "nk:JobIdBannerOn");
    const std::string colour = Feature("psk:PageOutputColor", Option("psk:Color", Property("psk:Kept")));
    const std::string resolution = selects("psk:PageResolution", "nk:Low");
    const std::string bin = selects("psk:PageInputBin", "psk:Manual");
    const std::string a4 = SelectedSize("psk:ISOA4", 210000, 297000);
    const std::string other = Feature("psk:Other");

    // Choosing the current colour again keeps the element with its property and position; any
    // other colour replaces it at the end under psk, although Sepia is offered under nk, and an
    // empty option removes it. An input bin is rebuilt at the end even when unchanged, with its
    // prefix taken from the capabilities and psk for an unlisted one.
    const std::tuple<std::string, LPCWSTR, LPCWSTR, std::string> cases[] = {
        {colour + other, L"PageOutputColor", L"Color", colour + other},
        {colour + other, L"PageOutputColor", L"Sepia", other + selects("psk:PageOutputColor", "psk:Sepia")},
        {colour + other, L"PageOutputColor", L"", other},
        {"", L"JobDuplexAllDocumentsContiguously", L"OneSided",
         selects("psk:JobDuplexAllDocumentsContiguously", "psk:OneSided")},
        {resolution, L"PageResolution", L"High", resolution},
        {a4, L"PageMediaSize", L"Card", SelectedSize("nk:Card", 90, 55)},
        {a4, L"PageMediaSize", L"ISOA3", a4},
        {PagesPerSheet("psk:DocumentNUp", 1), L"DocumentNUp", L"2", PagesPerSheet("psk:DocumentNUp", 2)},
        {PagesPerSheet("psk:DocumentNUp", 4), L"DocumentNUp", L"none", PagesPerSheet("psk:DocumentNUp", 4)},
        {PagesPerSheet("psk:DocumentNUp", 1), L"JobNUpAllDocumentsContiguously", L"2",
         PagesPerSheet("psk:DocumentNUp", 1)},
        {bin + other, L"PageInputBin", L"Manual", other + bin},
        {bin, L"PageInputBin", L"tray-1", selects("psk:PageInputBin", "nk:tray-1")},
        {bin, L"PageInputBin", L"Unlisted", selects("psk:PageInputBin", "psk:Unlisted")},
        {"", L"JobIdentification", L"JobIdBannerOn", selects("nk:JobIdentification", "nk:JobIdBannerOn")},
        {selects("psk11:JobPasscode", "psk:Off"), L"JobPasscode", L"On", selects("psk11:JobPasscode", "psk:On")},
        {other, L"Other", L"On", other},
    };
    for (const auto& [before, name, option, after] : cases)
    {
        // Each case gets a fresh ticket, so no change carries over to the next.
        Job job(before, capabilities);
        job.access.SetCurrentValueOptionFeature(name, option);
        EXPECT_EQ(BodyOf(job.ticket), after) << name << " = " << option;
    }
}

TEST(NativeComPrintTicketAccess, AMediaSizeIsSetByItsSidesUnlessOneIsZero)
{
    Job job("", OfferedSizes());

    // With both sides given, the name ISOA4 is disregarded and a custom size is written. The width
    // goes first here, whereas the getter returns the height first, so its results cannot be
    // passed back in the same order.
    job.access.SetCurrentValueMediaSizeFeature(L"PageMediaSize", L"ISOA4", 100, 200);
    EXPECT_EQ(BodyOf(job.ticket), CustomMediaSize(100, 200));
    // One zero side is enough to discard the other, 200, and to look up the named size in the
    // capabilities. It replaces the custom size written before.
    job.access.SetCurrentValueMediaSizeFeature(L"PageMediaSize", L"ISOA4", 0, 200);
    EXPECT_EQ(BodyOf(job.ticket), SelectedSize("psk:ISOA4", 210000, 297000));
}

TEST(NativeComPrintTicketAccess, OwnsTheDocumentsThatItLoads)
{
    // Cuts everything before the root element from the expected text, because passing false to the
    // getters leaves out the XML declaration.
    const auto withoutDeclaration = [](const std::string& xml) { return xml.substr(xml.find("<psf:")); };
    Access access((CXString(Ticket())), CXString(Capabilities(Feature("psk:A"))));
    CPString xml;

    access.SetCurrentValueIntegerFeature(L"JobCopiesAllDocuments", 2);
    access.GetPrintTicketAsXmlString(xml, false);
    EXPECT_EQ(xml, withoutDeclaration(Ticket(ParameterInit("psk:JobCopiesAllDocuments", Value(2)))));
    access.GetPrintCapabilitiesAsXmlString(xml, false);
    EXPECT_EQ(xml, withoutDeclaration(Capabilities(Feature("psk:A"))));

    // A ticket in place of the capabilities is rejected during construction, so no access object
    // with mismatched documents comes into being.
    EXPECT_EQ(THROWN_HR(Access(CXString(Ticket()), CXString(Ticket()))), E_FAIL);
}

TEST(NativeComPrintTicketAccess, DocumentsWithoutADomAnswerNothingAndThrowNothing)
{
    // Both wrappers are built around a null DOM pointer, so every call below has to cope without a
    // document.
    IXMLDOMDocument2* const none = nullptr;
    PrintTicketXmlDocument ticket(none);
    PrintCapabilitiesXmlDocument capabilities(none);
    Access access(ticket, capabilities);
    std::pair range(7, 8);
    CPString xml = "stale";

    for (LPCWSTR name : {L"PageMediaSize", L"PageInputBin", L"JobCopiesAllDocuments", L"JobSimpleSecurePrint"})
    {
        access.SetCurrentValueOptionFeature(name, L"A");
        access.SetCurrentValueIntegerFeature(name, 1);
        EXPECT_FALSE(access.IsSupportedPrintTicketFeature(name));
        EXPECT_EQ(access.GetCurrentValueIntegerFeature(name), 0);
    }
    access.GetRangeCapability(L"JobSimpleSecurePrint", range);
    // The range is left as it was, unlike the XML text below, which is cleared. A caller therefore
    // has to initialise the range itself.
    EXPECT_EQ(range, std::pair(7, 8));
    access.GetPrintTicketAsXmlString(xml, false);
    EXPECT_EQ(xml, "");
}
