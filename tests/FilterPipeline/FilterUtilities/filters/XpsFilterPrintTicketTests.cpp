/*
 * Checks how a ticket view turns merged tickets into settings. Show takes the tickets in the order
 * base, job, document and page, and the getters then combine schema features, the attributes
 * stored in a ticket and the public settings. A test often reuses one view for several snapshots,
 * because some state is meant to outlast a snapshot and some is not.
 */
#include "TicketFixtures.h"

#include "support/CarriedSettings.h"

using namespace CarriedSettings;
using namespace DataModelIds;
using namespace SchemaXml;

namespace
{

using Attribute = AttributeBytesValue;

Attribute Size(double widthInMillimetres, double heightInMillimetres)
{
    return Attribute::Collection(
        {{FEAT_MEDIA_X_DIMENSION, Attribute::Length({widthInMillimetres, Dimension::Millimetre})},
         {FEAT_MEDIA_Y_DIMENSION, Attribute::Length({heightInMillimetres, Dimension::Millimetre})}});
}

} // namespace

// The start of a feature's name picks the level where the search begins, and the search then moves
// towards the base. DocumentX therefore ignores the page's value. The match respects case: pageX
// is treated as a job feature.
TEST(TicketView, LooksFromTheFeaturesOwnLevelDownToTheBase)
{
    // Every feature of a level gets that level's name as its option, so an answer says where it
    // was found.
    const auto level = [](const std::string& name) {
        return Choose("PageX", name) + Choose("DocumentX", name) + Choose("JobX", name) + Choose("pageX", name);
    };
    TicketView view;
    // The page's PageZ has an option without a prefix. That ends the search with E_FAIL and does
    // not fall through to the valid one in the base.
    view.Show({level("Base") + Choose("PageY", "Base") + Choose("PageZ", "Base"), level("Job"), level("Document"),
               level("Page") + Feature("psk:PageZ", Option("NoPrefix"))});

    const std::tuple<LPCWSTR, HRESULT, LPCWSTR> cases[] = {
        {L"PageX", S_OK, L"Page"},
        {L"DocumentX", S_OK, L"Document"},
        {L"JobX", S_OK, L"Job"},
        {L"pageX", S_OK, L"Job"},
        {L"PageY", S_OK, L"Base"},
        {L"PageZ", E_FAIL, L""},
        {L"PageNone", E_ELEMENT_NOT_FOUND, L""},
    };
    for (const auto& [feature, hr, expected] : cases)
    {
        CComBSTR option;
        EXPECT_EQ(view.XpsFilterGetFeatureOption(L"psk:", feature, &option), hr) << CXString(feature);
        EXPECT_EQ(CXString(option), expected);
    }
}

// The first round has no snapshot at all; the loop's last expression then shows one with an empty
// base ticket, and the same defaults have to appear.
TEST(TicketView, WithoutTicketsEveryGetterGivesItsDefault)
{
    TicketView view;
    for (int snapshots = 0; snapshots < 2; ++snapshots, view.Show({""}))
    {
        // These start with values other than the defaults, so a getter that wrote nothing would be
        // noticed. Orientation is written even though the call reports that it was not found.
        auto orientation = PrintSchema::PageOrientation::Landscape;
        auto duplex = PrintSchema::JobDuplexAllDocumentsContiguously::TwoSidedLongEdge;
        PrintSchema::OutputPaperSize::OutputPaperSizeData size{1, 1, true};
        EXPECT_EQ(view.GetOrientationSetting(orientation), E_ELEMENT_NOT_FOUND);
        EXPECT_EQ(view.GetDuplexSetting(duplex), S_FALSE);
        EXPECT_EQ(view.GetOutputPaperSizeSettings(size), S_OK);
        EXPECT_EQ((std::array<int, 5>{orientation, duplex, size.width, size.height, size.fitToNewSize}),
                  (std::array{1, 0, 215900, 279400, 0}));
        EXPECT_TRUE(view.IsSidesImagedSpecified());
    }
}

// The lower-case landscape is not recognised: the call still succeeds, with the default index 1.
TEST(TicketView, AnOptionThatIsNotListedKeepsTheDefault)
{
    for (const auto& [option, index] : {std::pair("ReverseLandscape", 2), {"landscape", 1}})
    {
        PrintSchema::PageOrientation::EOrientationOption orientation;
        EXPECT_EQ(TicketView().Show({Choose("PageOrientation", option)}).GetOrientationSetting(orientation), S_OK);
        EXPECT_EQ(orientation, index);
    }
    EXPECT_FALSE(TicketView().Show({"", PublicSettings("<sides specified='false'/>")}).IsSidesImagedSpecified());
}

// The job's attributes win over the base's, and the document's are not used. If neither has them,
// the previous ones remain, so the third row gets its 4 from the second and the order of the rows
// matters.
TEST(TicketView, TheBlobIsTheJobsOrTheBasesOrTheLastOneSeen)
{
    const auto gutter = [](int value) { return CompleteSettings({{FEAT_BOOKLET_GUTTER, Attribute::Integer(value)}}); };
    const std::pair<std::vector<std::string>, int> snapshots[] = {
        {{gutter(1), gutter(2), gutter(3)}, 2},
        {{gutter(4), ""}, 4},
        {{"", ""}, 4},
    };
    TicketView view;
    for (const auto& [tickets, expected] : snapshots)
    {
        EXPECT_EQ(view.Show(tickets).GetIntegerValueFromAttributeBytes(FEAT_BOOKLET_GUTTER), expected);
        // Changes the list after it was read. The third row expects 4 and not 99, so the next
        // snapshot has to discard the edit but keep the original.
        view.GetAttributeBytesIndexedListRef().SetValue(FEAT_BOOKLET_GUTTER, Attribute::Integer(99));
        EXPECT_EQ(view.GetIntegerValueFromAttributeBytes(FEAT_BOOKLET_GUTTER), 99) << "an edit lasts for one snapshot";
    }
}

// With 2 and 4 pages the job's feature wins; with 1 and 4 it is passed over for the document's. If
// neither exceeds one page the answer is S_FALSE.
TEST(TicketView, NUpIsTheFirstFeatureWithMoreThanOnePage)
{
    // The public setting overrides these attributes and is matched by case: "Outlines-On" counts
    // as off (7611) although the attributes say on.
    const std::string outlines = CompleteSettings({{FEAT_OUTLINES, Attribute::Option(VAL_OUTLINES_ON)}});
    const auto nUps = [](int job, int document) {
        return PagesPerSheet("JobNUpAllDocumentsContiguously", job) + PagesPerSheet("DocumentNUp", document);
    };
    // The answer, the feature, the pages per sheet and the outlines.
    const std::pair<std::string, std::array<int, 4>> cases[] = {
        {nUps(2, 4) + outlines, {S_OK, 0, 2, 7610}},
        {nUps(1, 4) + outlines + PublicSettings("<outlines-api>Outlines-On</outlines-api>"), {S_OK, 1, 4, 7611}},
        {nUps(1, 0) + PublicSettings("<outlines-api>outlines-on</outlines-api>"), {S_FALSE, 0, 0, 7610}},
        {"", {S_FALSE, 0, 1, 7611}},
    };
    for (const auto& [job, expected] : cases)
    {
        PrintSchema::NUp::NUpData nUp;
        const HRESULT hr = TicketView().Show({"", job}).GetNUpSettings(nUp);
        EXPECT_EQ((std::array<int, 4>{hr, nUp.feature, nUp.pagesPerSheet, nUp.outlines}), expected) << job;
    }
}

// A gutter of 5 becomes 7 and a creep of 15 becomes 2.0, which fits points and tenths of a point
// at 96/72 units a point: 6.67 rounded, and 1.5 times 4/3.
TEST(TicketView, ABookletIsBoundAtItsEdgeWithLengthsInXpsUnits)
{
    const std::string rightEdge = CompleteSettings({
        {FEAT_BOOKLET, Attribute::Option(VAL_BOOKLET_ON)},
        {FEAT_BOOKLET_BINDING_EDGE, Attribute::Option(VAL_BOOKLET_BINDING_EDGE_RIGHT)},
        {FEAT_BOOKLET_GUTTER, Attribute::Integer(5)},
        {FEAT_BOOKLET_CREEP, Attribute::Integer(15)},
    });
    // With specified='false' the public setting turns the binding off but leaves the gutter and
    // creep from the attributes. With the public setting alone, the default edge and lengths
    // apply.
    const std::pair<std::string, std::tuple<int, int, double>> cases[] = {
        {rightEdge, {3, 7, 2.0}},
        {rightEdge + PublicSettings("<booklet-api specified='false'>booklet-on</booklet-api>"), {13, 7, 2.0}},
        {PublicSettings("<booklet-api>booklet-on</booklet-api>"), {2, 32, 0.0}},
    };
    for (const auto& [job, expected] : cases)
    {
        PrintSchema::Binding::BindingData binding;
        TicketView().Show({"", job}).GetBookletSettings(binding);
        EXPECT_EQ(std::tuple(binding.option, binding.gutter, binding.creep), expected);
    }
}

// A new size needs the fit option. The media size is preferred to the separate dimensions, and
// millimetres become thousandths: 100 gives 100000.
TEST(TicketView, TheAttributesGiveANewSizeUnlessThePublicSettingsSpeak)
{
    const AttributeBytes fit{FEAT_FIT_TO_NEW_SIZE, Attribute::Option(VAL_FIT_TO_NEW_SIZE_ON)};
    const AttributeBytes media{FEAT_MEDIA_COL, Attribute::Collection({{FEAT_MEDIA_SIZE_COL, Size(100, 200)}})};
    const AttributeBytes other{FEAT_FIT_TO_NEW_SIZE_DIMENSIONS_COL, Size(300, 400)};
    const std::string refusal = PublicSettings("<fit-to-new-size-print-ticket-keyword-api specified='false'/>");

    // The scale option, the fit's value, the width, and whether that is a new size.
    const std::pair<std::string, std::array<int, 4>> cases[] = {
        {CompleteSettings({fit, media, other}), {5, 7260, 100000, true}},
        {CompleteSettings({fit, other}), {5, 7260, 300000, true}},
        {CompleteSettings({fit}), {5, 7260, 50000, false}},
        {CompleteSettings({media}), {6, 7261, 50000, false}},
        {CompleteSettings({fit, media}) + refusal, {6, 7261, 50000, false}},
    };
    // With the fit alone, scaling is still 5 but the width stays at the page's 50000 and is not
    // marked as new. The public refusal cancels both, even though the attributes hold a complete
    // size.
    for (const auto& [job, expected] : cases)
    {
        TicketView view;
        view.Show({CustomMediaSize(50000, 60000), job});
        PrintSchema::PageScaling::PageScalingData scaling;
        PrintSchema::OutputPaperSize::OutputPaperSizeData size;
        view.GetPageScalingSettings(scaling);
        view.GetOutputPaperSizeSettings(size);
        EXPECT_EQ((std::array<int, 4>{scaling.scaleOption, scaling.fitToNewSizeValue, size.width, size.fitToNewSize}),
                  expected);
    }
}
