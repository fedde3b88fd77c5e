/*
 * Drives the print ticket provider API against an example printer and compares the XML it writes
 * with text built by small helpers. The fixture opens a provider; Merge and Convert each run one
 * call into a fresh stream in m_result, which Result and ResultHas then parse. Merge results are
 * compared as whole strings, so the order of settings in an expected value matters, while
 * converted devmodes are searched for a fragment. Lengths in tickets are microns, but paper
 * lengths in a devmode are tenths of a millimetre.
 */
#include "kernel/Unicode.h"
#include "support/Devmodes.h"
#include "support/ExamplePrinter.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"
#include "tickets/PrintTicketProvider.h"

#include <gtest/gtest.h>

using namespace SchemaXml;

namespace
{

std::string Choice(const std::string& feature, const std::string& option, const std::string& body = {})
{
    return Feature(feature, Option(option, body));
}

std::string Size(const std::string& option, int width, int height)
{
    return Choice("psk:PageMediaSize", option, MediaSize(width, height));
}

std::string Copies(int count)
{
    return ParameterInit("psk:JobCopiesAllDocuments", Value(count));
}

std::string CustomSizeParameters(int width, int height)
{
    return ParameterInit("psk:PageMediaSizeMediaSizeWidth", Value(width)) +
           ParameterInit("psk:PageMediaSizeMediaSizeHeight", Value(height));
}

std::string Pin(const std::string& text)
{
    return ParameterInit("psk11:JobPasscodeString", Value(text));
}

// The option has no name, so only its PagesPerSheet value tells one choice from another. The
// sub-feature sits beside the option, not inside it, which lets a merge change the option and keep
// the sub-feature.
std::string NUp(int pages, const std::string& subFeature = {})
{
    return Feature("psk:JobNUpAllDocumentsContiguously",
                   Option("", ScoredProperty("psk:PagesPerSheet", Value(pages))) + subFeature);
}

// Holds references instead of lengths. The numbers travel in the two parameters from
// CustomSizeParameters, so a complete custom size in a result needs both strings.
const std::string kCustomSize =
    Choice("psk:PageMediaSize", "psk:CustomMediaSize",
           ScoredProperty("psk:MediaSizeWidth", ParameterRef("psk:PageMediaSizeMediaSizeWidth")) +
               ScoredProperty("psk:MediaSizeHeight", ParameterRef("psk:PageMediaSizeMediaSizeHeight")));
const std::string kA4 = Size("psk:ISOA4", 210000, 297000);
const std::string kLetter = Size("psk:NorthAmericaLetter", 215900, 279400);
const std::string kLandscape = Choice("psk:PageOrientation", "psk:Landscape");
const std::string kPortrait = Choice("psk:PageOrientation", "psk:Portrait");
const std::string kUncollated = Choice("psk:DocumentCollate", "psk:Uncollated");
const std::string kOneCopy = Copies(1);

// Members are built in declaration order, so the printer exists before the constructor's body
// opens a provider on it, and the destructor's body closes the provider before the printer goes.
class Provider : public testing::Test
{
protected:
    Provider() { EXPECT_EQ(PTOpenProvider(m_printer.Name().c_str(), 1, &m_provider), S_OK); }
    ~Provider() override { EXPECT_EQ(PTCloseProvider(m_provider), S_OK); }

    HRESULT Merge(const std::string& base, const std::string& delta, EPrintTicketScope scope = kPTJobScope)
    {
        // A new stream for each call keeps Result from seeing an earlier ticket, and lets a
        // failing call be checked for having written nothing.
        m_result = MakeStream();
        return PTMergeAndValidatePrintTicket(m_provider, MakeStream(base), MakeStream(delta), scope, m_result,
                                             &m_error);
    }

    HRESULT Convert(const std::vector<BYTE>& devmode, EPrintTicketScope scope = kPTJobScope)
    {
        m_result = MakeStream();
        return PTConvertDevModeToPrintTicket(m_provider, ULONG(devmode.size()), AsDevmode(devmode), scope, m_result);
    }

    std::string Result() const { return BodyOf(PrintTicketXmlDocument(m_result)); }
    // Plain substring search, so a bare prefix such as psk:Job matches every name that begins with
    // it.
    bool ResultHas(const std::string& xml) const { return Result().find(xml) != std::string::npos; }

    const PlatformHost::ScopedPrinter m_printer{ExamplePrinter()};
    HPTPROVIDER m_provider = nullptr;
    CComPtr<IStream> m_result;
    CComBSTR m_error;
};

TEST_F(Provider, MergesAndValidates)
{
    const std::string direction = Choice("psk:PresentationDirection", "psk:LeftBottom");
    // Markup, a CDATA section with line breaks and a 20000 character value must come back exactly
    // as they went in, since the merged body is compared with this same string.
    const std::string carried =
        ParameterInit("nk:JobSimpleSecurePrint", Value("MQAyADMANAA1ADYA")) +
        ParameterInit("nk:JobNoravPublicDocSettings", Value("<a>&amp;" + std::string(20000, 'x'))) +
        ParameterInit("nk:JobNoravJtifJobTicket", Value("<![CDATA[\nA\n]]>"));
    const std::string jobName = Property("psk:JobName", Value("Report"));

    // Each row gives base, delta and the whole merged body. Features come first, then parameters,
    // then properties. The copy count is written even if neither ticket has one, hence kOneCopy in
    // so many rows. Numbers out of range are clamped, so 100000 copies become 999 and -4 become 1,
    // while nan in the delta falls back to the base's 7.
    const struct
    {
        const char* rule;
        // Lengths outrank the name of a size: 209973 by 297039 is 27 and 39 microns off A4 and
        // becomes A4, as does a Letter name with A4's lengths. The custom option is exempt, so
        // 210001 by 297000 stays custom though only 1 micron off. Custom lengths are clamped, 1 to
        // 76200 and 900000 to 482600. The passcode is cut by characters, not UTF-8 bytes: the kept
        // text has 15 characters but 16 bytes, as é takes two.
        std::string base, delta, merged;
        // An ordinary override is no conflict, but replacing an inherited custom size with A4 is.
        // Properties are treated more leniently than settings: JobMagic nested in psk:JobName and
        // the property other:Thing both vanish without a conflict.
        bool conflict;
    } cases[] = {
        {"the delta overrides", kA4 + kPortrait + Copies(2), kLandscape + Copies(3), kA4 + kLandscape + Copies(3),
         false},
        {"unknown feature", "", Choice("psk:JobMagic", "psk:On"), kOneCopy, true},
        {"unknown parameter", "", ParameterInit("nk:JobMagic", Value(1)), kOneCopy, true},
        {"undeclared prefix", kLandscape, Choice("ns0000:PageOrientation", "psk:Portrait"), kLandscape + kOneCopy,
         true},
        {"unknown option, base", kLandscape, Choice("psk:PageOrientation", "nk:Portrait"), kLandscape + kOneCopy, true},
        {"unknown option, default", "", Feature("psk:PageOrientation"), kPortrait + kOneCopy, true},
        {"size by measure", "", Size("nk:Mine", 209973, 297039), kA4 + kOneCopy, false},
        {"measure over name", "", Size("psk:NorthAmericaLetter", 210000, 297000), kA4 + kOneCopy, false},
        {"size by name", "", Choice("psk:PageMediaSize", "psk:ISOA4"), kA4 + kOneCopy, false},
        {"unknown size", kA4, Size("psk:ISOA0", 841000, 1189000), kA4 + kOneCopy, true},
        {"custom size", kA4, CustomMediaSize(210001, 297000),
         kCustomSize + kOneCopy + CustomSizeParameters(210001, 297000), false},
        {"custom size inherited", CustomMediaSize(90000, 150000), "",
         kCustomSize + kOneCopy + CustomSizeParameters(90000, 150000), false},
        {"custom size in range", "", Size("psk:CustomMediaSize", 1, 900000),
         kCustomSize + kOneCopy + CustomSizeParameters(76200, 482600), true},
        {"custom size replaced", CustomMediaSize(90000, 150000), kA4, kA4 + kOneCopy, true},
        {"nameless option, sub-feature", NUp(2, direction), NUp(4), NUp(4, direction) + kOneCopy, false},
        {"unknown nameless option", NUp(2), NUp(5), NUp(2) + kOneCopy, true},
        {"too many", "", Copies(100000), Copies(999), true},
        {"too few", "", Copies(-4), kOneCopy, true},
        {"not a number", Copies(7), ParameterInit("psk:JobCopiesAllDocuments", Value("nan")), Copies(7), true},
        {"text too long", "", Pin("12345678901234é6"), kOneCopy + Pin("12345678901234é"), true},
        {"text too short", Pin("1234"), Pin("1"), kOneCopy + Pin("1234"), true},
        {"carried parameters", carried, "", kOneCopy + carried, false},
        {"setting hidden in a property", "",
         Property("psk:JobName", Value("Report") + Choice("psk:JobMagic", "psk:On")), kOneCopy + jobName, false},
        {"properties", Property("psk:JobName", Value("Old")), jobName + Property("other:Thing"), kOneCopy + jobName,
         false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.rule);
        // Both codes mean success, so SUCCEEDED could not tell them apart and the exact value is
        // compared.
        EXPECT_EQ(Merge(Ticket(test.base), Ticket(test.delta)),
                  test.conflict ? S_PT_CONFLICT_RESOLVED : S_PT_NO_CONFLICT);
        EXPECT_EQ(Result(), test.merged);
    }
}

// Nested properties count as well as outer ones. The delta has 1 + 999 + 1 = 1001, so psk:Last is
// dropped and Notes with its 999 details fills the thousand. The delta is served first, which
// leaves no room for the base's JobName.
TEST_F(Provider, KeepsAThousandPropertiesAtAnyDepth)
{
    std::string details;
    for (int count = 0; count < 999; ++count)
    {
        details += Property("psk:Detail");
    }
    const std::string oneTooMany = Property("psk:Notes", details + Property("psk:Last"));
    EXPECT_EQ(Merge(Ticket(Property("psk:JobName")), Ticket(oneTooMany)), S_PT_CONFLICT_RESOLVED);
    EXPECT_EQ(Result(), kOneCopy + Property("psk:Notes", details));
}

// Settings outside the scope are ignored without a conflict, and the base's value stays: at page
// and document scope the copies remain 2 although the delta says 5. The delta lists its settings
// in reverse, which shows that the output order is not taken from the input.
TEST_F(Provider, TheDeltaCountsOnlyWithinItsScope)
{
    const std::pair<EPrintTicketScope, std::string> cases[] = {{kPTPageScope, kLandscape + Copies(2)},
                                                               {kPTDocumentScope, kLandscape + kUncollated + Copies(2)},
                                                               {kPTJobScope, kLandscape + kUncollated + Copies(5)}};
    for (const auto& [scope, merged] : cases)
    {
        EXPECT_EQ(Merge(Ticket(Copies(2)), Ticket(Copies(5) + kUncollated + kLandscape), scope), S_PT_NO_CONFLICT);
        EXPECT_EQ(Result(), merged);
    }
}

TEST_F(Provider, NamesMatchByNamespaceAndComeOutInThePrintersPrefixes)
{
    // Prefixes are bound against habit here: nk to the standard keywords, psk to a foreign
    // namespace and v to the user keywords. Orientation and JobIdentification therefore survive
    // under psk and nk, while the collate setting is dropped and causes the conflict.
    const std::string delta = "<PrintTicket xmlns='" + Platform::ToUtf8(PrintSchema::FRAMEWORK_URI) + "'" +
                              Declaration("nk", PrintSchema::KEYWORDS_URI) + " xmlns:psk='urn:foreign'>" +
                              "<Feature name='nk:PageOrientation'><Option name='nk:Landscape'/></Feature>"
                              "<Feature name='psk:DocumentCollate'><Option name='psk:Uncollated'/></Feature>"
                              "<Feature name='v:JobIdentification'" +
                              Declaration("v", PrintSchema::USER_KEYWORDS_URI) +
                              "><Option name='v:JobIdBannerOn'/></Feature></PrintTicket>";
    EXPECT_EQ(Merge(Ticket(), delta), S_PT_CONFLICT_RESOLVED);
    EXPECT_EQ(Result(), kLandscape + Choice("nk:JobIdentification", "nk:JobIdBannerOn") + kOneCopy);
}

TEST_F(Provider, TheExamplePrintersDefaultTicketIsValidAsItStands)
{
    const std::string defaults = ExamplePrinter().defaultTicket;
    EXPECT_EQ(Merge(defaults, Ticket()), S_PT_NO_CONFLICT);
    // The default ticket goes through the same parser and body extraction as the result, so only a
    // change made by the merge can show up as a difference.
    EXPECT_EQ(Result(), BodyOf(PrintTicketXmlDocument(MakeStream(defaults))));
}

TEST_F(Provider, ABadTicketFailsWithAReasonAndWritesNothing)
{
    // In turn: no content, an unclosed element, a well-formed document of the wrong kind, and a
    // ticket whose feature has no name.
    for (const std::string& bad : {std::string(), std::string("<a>"), Capabilities(), Ticket("<psf:Feature/>")})
    {
        EXPECT_EQ(Merge(bad, Ticket()), E_PRINTTICKET_FORMAT) << bad;
        EXPECT_EQ(Merge(Ticket(), bad), E_DELTA_PRINTTICKET_FORMAT);
        EXPECT_GT(m_error.Length(), 0u);
        // Writes to the stream left by the failed merge above, so the emptiness check that follows
        // covers both calls.
        EXPECT_EQ(PTGetPrintCapabilities(m_provider, MakeStream(bad), m_result, nullptr), E_PRINTTICKET_FORMAT);
        EXPECT_EQ(ReadStream(m_result), "");
    }
    // The scopes run from 0 to 2, which makes 3 the first value past the end.
    EXPECT_EQ(Merge(Ticket(), Ticket(), EPrintTicketScope{3}), E_INVALIDARG);
}

TEST_F(Provider, OpensOnlyForAnInstalledPrinterWithSoundCapabilities)
{
    PlatformHost::PrinterDefinition definition = ExamplePrinter();
    definition.name = L"Broken";
    // A ticket in place of capabilities: well-formed XML, but the wrong document, so the failure
    // must come from checking the content.
    definition.printCapabilities = Ticket();
    const PlatformHost::ScopedPrinter broken(definition);

    HPTPROVIDER provider = nullptr;
    EXPECT_EQ(PTOpenProvider(L"Nobody", 1, &provider), HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_NAME));
    EXPECT_EQ(PTOpenProvider(L"Broken", 1, &provider), E_PRINTCAPABILITIES_FORMAT);
    EXPECT_EQ(PTOpenProvider(m_printer.Name().c_str(), 2, &provider), E_INVALIDARG);
    // Holds for all three failures at once, because the variable is never reset between them.
    EXPECT_EQ(provider, nullptr);
}

TEST_F(Provider, CapabilitiesCarryTheImageableAreaOfTheTicketsSize)
{
    // Width, height, then the extents, which lose a 4000 margin on both sides: 215900 - 8000 =
    // 207900. Without a ticket the size is Letter. Landscape does not swap the lengths, as the A4
    // row shows.
    const std::pair<CComPtr<IStream>, std::array<int, 4>> cases[] = {
        {nullptr, {215900, 279400, 207900, 271400}},
        {MakeStream(Ticket(kA4 + kLandscape)), {210000, 297000, 202000, 289000}},
        {MakeStream(Ticket(CustomMediaSize(100000, 150000))), {100000, 150000, 92000, 142000}},
    };
    for (const auto& [ticket, lengths] : cases)
    {
        const CComPtr<IStream> capabilities = MakeStream();
        ASSERT_EQ(PTGetPrintCapabilities(m_provider, ticket, capabilities, nullptr), S_OK);
        const std::string expected =
            Property("psk:PageImageableSize",
                     Property("psk:ImageableSizeWidth", Value(lengths[0])) +
                         Property("psk:ImageableSizeHeight", Value(lengths[1])) +
                         Property("psk:ImageableArea", Property("psk:OriginWidth", Value(4000)) +
                                                           Property("psk:OriginHeight", Value(4000)) +
                                                           Property("psk:ExtentWidth", Value(lengths[2])) +
                                                           Property("psk:ExtentHeight", Value(lengths[3]))));
        EXPECT_NE(BodyOf(PrintCapabilitiesXmlDocument(capabilities)).find(expected), std::string::npos) << expected;
    }
}

TEST_F(Provider, ConvertsTheDevmodeFieldsThatAreFlagged)
{
    const std::string duplex = "psk:JobDuplexAllDocumentsContiguously";
    // A field counts only if its flag is set, so a width of 1000 beside paper size 9 is ignored.
    // Paper size 70 is A6, which comes out as a custom size of 105000 by 148000, while the unknown
    // 300 falls back to Letter. Tenths of a millimetre are multiplied by 100, so 2970 by 2100 is
    // recognised as A4. A length given alone takes its width from Letter, 215900.
    const std::pair<DEVMODEW, std::string> cases[] = {
        {{.dmFields = DM_ORIENTATION, .dmOrientation = 2}, kLandscape},
        {{.dmFields = 0, .dmOrientation = 2}, kPortrait},
        {{.dmFields = DM_ORIENTATION, .dmOrientation = 7}, kPortrait},
        {{.dmFields = DM_PAPERSIZE, .dmPaperSize = 9, .dmPaperWidth = 1000}, kA4},
        {{.dmFields = DM_PAPERSIZE, .dmPaperSize = 300}, kLetter},
        {{.dmFields = DM_PAPERSIZE, .dmPaperSize = 70}, CustomSizeParameters(105000, 148000)},
        {{.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH, .dmPaperLength = 2970, .dmPaperWidth = 2100}, kA4},
        {{.dmFields = DM_PAPERLENGTH, .dmPaperLength = 2000}, CustomSizeParameters(215900, 200000)},
        {{.dmFields = DM_COPIES, .dmCopies = 12}, Copies(12)},
        {{.dmFields = DM_COPIES, .dmCopies = -1}, kOneCopy},
        {{.dmFields = DM_COLLATE, .dmCollate = 0}, kUncollated},
        {{.dmFields = DM_DUPLEX, .dmDuplex = 2}, Choice(duplex, "psk:TwoSidedLongEdge")},
        {{.dmFields = DM_DUPLEX, .dmDuplex = 3}, Choice(duplex, "psk:TwoSidedShortEdge")},
        {{.dmFields = DM_COLOR, .dmColor = 1}, Choice("psk:PageOutputColor", "psk:Monochrome")},
    };
    for (const auto& [devmode, setting] : cases)
    {
        ASSERT_EQ(Convert(MakeDevmode(devmode)), S_OK);
        EXPECT_TRUE(ResultHas(setting)) << setting;
    }

    ASSERT_EQ(Convert(MakeDevmode({}), kPTPageScope), S_OK);
    EXPECT_TRUE(ResultHas(kPortrait) && !ResultHas("psk:Job") && !ResultHas("psk:Document"));
}

TEST_F(Provider, ADevmodeWithoutACountKeepsThePrintersDefaultCopies)
{
    PlatformHost::PrinterDefinition definition = ExamplePrinter();
    definition.name = L"Triplicate";
    definition.defaultTicket = Ticket(Copies(3));
    const PlatformHost::ScopedPrinter printer(definition);
    // The fixture's handle is closed first because the next call overwrites it. The destructor
    // then closes the new one, after the local printer object has already been destroyed.
    PTCloseProvider(m_provider);
    ASSERT_EQ(PTOpenProvider(L"Triplicate", 1, &m_provider), S_OK);

    // A flagged count of 0 is treated as no count at all, so the printer's own 3 must come
    // through.
    ASSERT_EQ(Convert(MakeDevmode({.dmFields = DM_COPIES, .dmCopies = 0})), S_OK);
    EXPECT_TRUE(ResultHas(Copies(3))) << Result();
}

TEST_F(Provider, ReadsOurPrivatePartAndPassesOverOthers)
{
    // Each text is UTF-16 behind a length in bytes, so 4 covers the two characters Q and g. The
    // odd byte left at the end does no harm.
    ASSERT_EQ(Convert(MakeDevmode({}, {'N', 'R', 'V', 'D', 1, 0, 4, 0, 'Q', 0, 'g', 0, 4, 0, '<', 0, 0xE9, 0, 0})),
              S_OK);
    EXPECT_TRUE(ResultHas(ParameterInit("nk:JobNoravCompleteDocSettings", Value("Qg")) +
                          ParameterInit("nk:JobNoravPublicDocSettings", Value("<é"))));

    ASSERT_EQ(Convert(MakeDevmode({}, {'E', 'L', 'S', 'E', 9, 9, 9})), S_OK);
    EXPECT_FALSE(ResultHas("JobNorav"));
}

TEST_F(Provider, RefusesAShortOrInconsistentDevmode)
{
    // Does no bounds check: size must not exceed the number of bytes given.
    const auto cut = [](const std::vector<BYTE>& bytes, size_t size) {
        return std::vector<BYTE>(bytes.data(), bytes.data() + size);
    };
    const std::vector<BYTE> privatePart = MakePrivatePart(L"Qg==", L"<a/>");
    std::vector<BYTE> smallSize = MakeDevmode({});
    // Sets the low byte of dmSize. The true size, 220, fits in that byte, so the field now reads
    // 100, less than the structure needs.
    smallSize[offsetof(DEVMODEW, dmSize)] = 100;

    // The first cut, at 40 bytes, ends before dmSize itself; the second keeps one byte of the
    // private part after the 220 of the structure. Among the private parts, a text length of 1 is
    // half a UTF-16 unit, and the \a character is not allowed in XML.
    for (const std::vector<BYTE>& devmode : {
             cut(MakeDevmode({}), 40),
             cut(MakeDevmode({}, privatePart), 221),
             smallSize,
             MakeDevmode({}, cut(privatePart, privatePart.size() - 1)),
             MakeDevmode({}, {'N', 'R', 'V', 'D', 2, 0, 0, 0, 0, 0}),
             MakeDevmode({}, {'N', 'R', 'V', 'D', 1, 0, 1, 0, 'Q', 0, 0}),
             MakeDevmode({}, MakePrivatePart(L"\a", L"")),
         })
    {
        EXPECT_EQ(Convert(devmode), E_INVALIDARG);
        EXPECT_EQ(ReadStream(m_result), "");
    }
}

} // namespace
