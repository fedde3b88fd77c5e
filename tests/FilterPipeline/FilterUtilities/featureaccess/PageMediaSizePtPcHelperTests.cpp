/*
 * Checks how page sizes offered in a printer's capabilities are listed, looked up by dimensions
 * and written into a print ticket. Offering and Printer build the capabilities, and the ticket
 * tests compare the whole body, so that changes to neighbouring features show up. A helper keeps
 * the first list of sizes that is not empty, so one instance belongs to one printer. Dimensions
 * are in micrometres: 210000 by 297000 is A4.
 */
#include "featureaccess/PageMediaSizePtPcHelper.h"

#include "support/SchemaXml.h"

#include <gtest/gtest.h>

#include <climits>

using namespace SchemaXml;

namespace
{

PrintCapabilitiesXmlDocument Offering(const std::string& options)
{
    return LoadCapabilities(Feature("psk:PageMediaSize", options));
}

// Bare repeats the dimensions of ISOA4, so a lookup by size has two candidates, and two of the
// options have no dimensions.
PrintCapabilitiesXmlDocument Printer()
{
    return Offering(Option("psk:ISOA4", MediaSize(210000, 297000)) + Option("psk:CustomMediaSize") +
                    Option("psk:PSCustomMediaSize") + Option("NK:Card", MediaSize(100000, 150000)) +
                    Option("Bare", MediaSize(210000, 297000)));
}

std::string Describe(const std::vector<PcFormInfo>& sizes)
{
    std::ostringstream text;
    for (const PcFormInfo& size : sizes)
    {
        EXPECT_FALSE(size.isCustom);
        text << size.nameSpace << ':' << size.keyword << ' ' << size.width << 'x' << size.height << ';';
    }
    return text.str();
}

TEST(PageMediaSizePtPcHelper, ListsTheOfferedSizesAndKeepsTheFirstListThatHasAny)
{
    // CustomMediaSize is left out, while PSCustomMediaSize stays with 0x0. An option without a
    // prefix is listed under the same number as the psk ones.
    const std::string offered =
        "1:ISOA4 210000x297000;1:PSCustomMediaSize 0x0;3:Card 100000x150000;1:Bare 210000x297000;";

    PageMediaSizePtPcHelper helper;
    EXPECT_EQ(Describe(helper.GetSupportedPageMediaSizes(
                  PrintCapabilitiesXmlDocument(static_cast<IXMLDOMDocument2*>(nullptr)))),
              "");
    EXPECT_EQ(Describe(helper.GetSupportedPageMediaSizes(LoadCapabilities())), "");
    EXPECT_EQ(Describe(helper.GetSupportedPageMediaSizes(Offering(Option("psk:CustomMediaSize")))), "");
    EXPECT_EQ(Describe(helper.GetSupportedPageMediaSizes(Printer())), offered);
    // The helper already holds the sizes of Printer(), so these other capabilities change nothing.
    // The three empty answers before were not kept.
    EXPECT_EQ(Describe(helper.GetSupportedPageMediaSizes(Offering(Option("psk:Other", MediaSize(1, 2))))), offered);
}

TEST(PageMediaSizePtPcHelper, FindsAKeywordForExactDimensionsOnly)
{
    PageMediaSizePtPcHelper helper;
    CXString keyword;
    auto nameSpace = PrintSchema::FRAMEWORK_NAMESPACE;

    EXPECT_EQ(helper.GetPageMediaSizeOptionKeyword(Printer(), 100000, 150000, keyword, nameSpace), S_OK);
    EXPECT_EQ(keyword, L"Card");
    // One micrometre off is a miss: the answer is S_FALSE and the keyword found before is cleared.
    EXPECT_EQ(helper.GetPageMediaSizeOptionKeyword(Printer(), 100000, 150001, keyword, nameSpace), S_FALSE);
    EXPECT_EQ(keyword, L"");
    EXPECT_EQ(nameSpace, PrintSchema::USER_KEYWORDS_NAMESPACE);
}

TEST(PageMediaSizePtPcHelper, EachSizeReplacesTheOneBeforeWithItsParameters)
{
    const std::string other = Feature("psk:PageOrientation", Option("psk:Portrait"));
    PrintTicketXmlDocument ticket = LoadTicket(CustomMediaSize(1, 2) + other);
    PageMediaSizePtPcHelper helper;

    EXPECT_EQ(helper.AddOrReplacePageMediaSize(Printer(), ticket, 210000, 297000), S_OK);
    // Of the two options with these dimensions the first one is taken. The old size is removed
    // along with its parameters, and the new one goes behind the features that stay.
    EXPECT_EQ(BodyOf(ticket), other + Feature("psk:PageMediaSize", Option("psk:ISOA4", MediaSize(210000, 297000))));

    EXPECT_EQ(helper.AddOrReplacePageMediaSize(Printer(), ticket, 100000, 150000), S_OK);
    EXPECT_EQ(BodyOf(ticket), other + Feature("psk:PageMediaSize", Option("nk:Card", MediaSize(100000, 150000))));

    // No option is 210001 wide, so the size is written as a custom one with parameters.
    EXPECT_EQ(helper.AddOrReplacePageMediaSize(Printer(), ticket, 210001, 297000), S_OK);
    EXPECT_EQ(BodyOf(ticket), other + CustomMediaSize(210001, 297000));

    EXPECT_EQ(PageMediaSizePtPcHelper::DeletePageMediaSizeAndItsParameterInitsIfExist(ticket), S_OK);
    EXPECT_EQ(BodyOf(ticket), other);
}

TEST(PageMediaSizePtPcHelper, AnswersTheFailuresOfATicket)
{
    PrintTicketXmlDocument empty(static_cast<IXMLDOMDocument2*>(nullptr));
    EXPECT_TRUE(FAILED(PageMediaSizePtPcHelper().AddOrReplacePageMediaSize(Printer(), empty, 210000, 297000)));
    EXPECT_TRUE(FAILED(PageMediaSizePtPcHelper::DeletePageMediaSizeAndItsParameterInitsIfExist(empty)));
}

TEST(PageMediaSizePtPcHelper, TheFirstStandardSizeWithinATenthOfAMillimetreMatches)
{
    struct Case
    {
        int width;
        int height;
        int value;
        bool isEnvelope;
    };
    constexpr int kUntouched = 5001;
    // A side matches when it is less than 100 micrometres off. Letter is 215900 by 279400, so
    // 215999 by 279301 is off by 99 on both sides and matches, while 216000 or 279300 is off by
    // 100 and does not. Swapped sides do not match either. INT_MIN is there because subtracting a
    // size from it overflows an int.
    constexpr Case kCases[] = {
        {215999, 279301, 6430, false},       {216000, 279400, kUntouched, false}, {215900, 279300, kUntouched, false},
        {279400, 215900, kUntouched, false}, {162000, 229000, 6443, true},        {152400, 228600, 6466, true},
        {105000, 235000, 6524, true},        {320040, 469900, 6476, false},       {INT_MIN, INT_MIN, kUntouched, false},
    };
    for (const Case& row : kCases)
    {
        SCOPED_TRACE(&row - kCases);
        auto value = DataModelIds::VAL_UNSPECIFIED;
        EXPECT_EQ(PageMediaSizePtPcHelper::GetValueEnumForPageSizeBasedOnDims(row.width, row.height, value),
                  row.value != kUntouched);
        // Without a match the output keeps its initial VAL_UNSPECIFIED, which equals kUntouched.
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(PageMediaSizePtPcHelper::IsEnvelopeSize(row.width, row.height), row.isEnvelope);
    }
}

} // namespace
