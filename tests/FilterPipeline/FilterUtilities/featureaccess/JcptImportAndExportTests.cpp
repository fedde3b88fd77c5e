// Values are given by number here: the numbers are what job tickets carry.
#include "featureaccess/JcptImportAndExport.h"

#include "Numbers/Dimension.h"

#include <gtest/gtest.h>

#include <array>

using namespace DataModelIds;
using namespace JcptImportAndExport;

namespace
{

using Numbers = std::vector<int>;
// In tenths of a millimetre.
using Size = std::pair<int, int>;

// The default for a setting that was not made. It can also come back as a result, when a requested
// staple has no place; that differs from 6250, the lone result when nothing is asked for.
constexpr int kNone = 5001;
constexpr int kPortrait = 5010;
constexpr int kLandscape = 5011;
constexpr int kShortEdgeFlip = 5422;
constexpr Size kLetter{2159, 2794};
constexpr Size kLegal{2159, 3556};
constexpr Size kA5{1480, 2100};

tagValueEnum Value(int number)
{
    return static_cast<tagValueEnum>(number);
}

// The defaults ask for no finishing on portrait Letter, so a case names only what it changes.
// Designated initialisers must follow the declaration order, so moving a field breaks the cases.
struct Job
{
    int staple = kNone;
    // When true, staple already names a position such as 8031; when false, it is a request such as
    // 8062 whose place depends on the media, the edge and the sides.
    bool stapleIsPosition = false;
    int punch = kNone;
    int punchPosition = kNone;
    int fold = kNone;
    int bind = kNone;
    int booklet = kNone;
    int coil = kNone;
    Size size = kLetter;
    int orientation = kPortrait;
    int bindingEdge = kNone;
    int sides = kNone;
    bool refine = false;
    int foldOrientation = kNone;
    int foldDirection = kNone;
    bool extra = false;
};

Numbers Finishings(const Job& job)
{
    // The width goes in as tenths of a millimetre and the height as micrometres, so the
    // calculation must cope with mixed units: 2794 becomes 279400, still 279.4 mm.
    const auto values = CalculateCpssFinishingsValuesFromDriverFeaturesAndDocSettings(
        Value(job.staple), job.stapleIsPosition, Value(job.punch), Value(job.punchPosition), Value(job.fold),
        Value(job.bind), Value(job.booklet), Value(job.coil), Dimension(job.size.first, Dimension::TenthMillimetre),
        Dimension(job.size.second * 100, Dimension::Micrometre), Value(job.orientation), Value(job.bindingEdge),
        Value(job.sides), job.refine, Value(job.foldOrientation), Value(job.foldDirection), job.extra);
    return {values.begin(), values.end()};
}

void ExpectFinishings(std::initializer_list<std::pair<Job, Numbers>> cases)
{
    int index = 0;
    for (const auto& [job, expected] : cases)
    {
        EXPECT_EQ(Finishings(job), expected) << "case " << index;
        ++index;
    }
}

TEST(CpssFinishings, ComeInOneOrderAndAreNeverEmpty)
{
    // The result order is not the argument order: the hole position 6267 precedes the hole value
    // 6271, and the coil's 6288 comes last although extra is the last argument. The second case
    // shows that 8061 adds nothing as a fold, bind or coil, while as a staple it yields 6254. A
    // punch position without a punch adds nothing either.
    ExpectFinishings({
        {{}, {6250}},
        {{.punchPosition = 8035, .fold = 8061, .bind = 8061, .booklet = 8060, .coil = 8061}, {6250}},
        {{.staple = 8061,
          .punch = 8021,
          .punchPosition = 8036,
          .fold = 8042,
          .bind = 8050,
          .booklet = 8059,
          .coil = 9726,
          .extra = true},
         {6254, 6267, 6271, 6281, 6276, 6277, 6252, 6288}},
        {{.fold = 8068, .bind = 8049, .booklet = 8039}, {6300, 6275, 6278}},
    });
}

TEST(CpssFinishings, StaplesGoWhereTheMediaTheBindingEdgeAndTheSidesAllow)
{
    // An explicit edge outranks the sides: short-edge flip alone moves 8062 from 6258 to 6259, but
    // with edge 9842 it stays at 6258. The edge in turn depends on the sheet: 9843 gives 6259 at a
    // width of 2100 and 6258 at 2099. A staple without a place yields 5001 instead of being
    // dropped.
    ExpectFinishings({
        {{.staple = 8061, .size = kLegal, .orientation = kLandscape}, {6255}},
        {{.staple = 8062}, {6258}},
        {{.staple = 8062, .sides = kShortEdgeFlip}, {6259}},
        {{.staple = 8062, .orientation = kLandscape, .bindingEdge = 9841, .sides = kShortEdgeFlip}, {6261}},
        {{.staple = 8062, .bindingEdge = 9842, .sides = kShortEdgeFlip}, {6258}},
        {{.staple = 8062, .bindingEdge = 9843}, {6259}},
        {{.staple = 8062, .bindingEdge = 9844}, {kNone}},
        {{.staple = 8062, .size = {2100, 2970}, .bindingEdge = 9843}, {6259}},
        {{.staple = 8062, .size = {2099, 2970}, .bindingEdge = 9843}, {6258}},
        {{.staple = 8062, .size = {2971, 1000}, .bindingEdge = 9842}, {6259}},
        {{.staple = 8063, .bindingEdge = 9843}, {6291}},
        {{.staple = 8063, .size = kLegal}, {6292}},
        {{.staple = 8063, .size = kLegal, .orientation = kLandscape}, {6294}},
        {{.staple = 8064, .size = kA5, .bindingEdge = 9844}, {6295}},
        {{.staple = 8064, .sides = kShortEdgeFlip}, {6296}},
        {{.staple = 8064, .size = kLegal, .orientation = kLandscape}, {6298}},
        {{.staple = 8065}, {kNone}},
        {{.staple = 8031, .stapleIsPosition = true, .orientation = kNone}, {kNone}},
    });
}

TEST(CpssFinishings, PositionsTurnWithALandscapePage)
{
    // Columns are position, portrait result and landscape result. Within each group of four,
    // landscape uses the same four results shifted by one place, so 8027 goes from 6262 to 6265
    // and 8028 takes over 6262.
    constexpr int kStaples[][3] = {
        {8023, 6254, 6255},  {8024, 6255, 6257},  {8025, 6256, 6254},  {8026, 6257, 6256},
        {8027, 6262, 6265},  {8028, 6263, 6262},  {8029, 6264, 6263},  {8030, 6265, 6264},
        {8031, 6258, 6261},  {8032, 6259, 6258},  {8033, 6260, 6259},  {8034, 6261, 6260},
        {10242, 6291, 6294}, {10243, 6292, 6291}, {10244, 6293, 6292}, {10245, 6294, 6293},
    };
    for (const auto& [position, portrait, landscape] : kStaples)
    {
        EXPECT_EQ(Finishings({.staple = position, .stapleIsPosition = true}), Numbers{portrait});
        EXPECT_EQ(LookupStaplePosition(Value(position), Value(kLandscape)), landscape);
    }
    // Without an orientation, holes and coil still get a place, unlike the staple position 8031,
    // which then yields 5001. Position 8061 leaves just the hole value.
    ExpectFinishings({
        {{.punch = 8022, .punchPosition = 8038, .coil = 9728}, {6269, 6272, 6290}},
        {{.punch = 8022, .punchPosition = 8035, .coil = 9725, .orientation = kLandscape}, {6268, 6272, 6289}},
        {{.punch = 8022, .punchPosition = 8037, .coil = 9727, .orientation = kNone}, {6269, 6272, 6288}},
        {{.punch = 8022, .punchPosition = 8061}, {6272}},
    });
}

TEST(CpssFinishings, HolesWithoutAPositionGoWhereTheMediaAllows)
{
    // A position of 5001 means that one is worked out, whereas 8061 suppresses it. Short-edge flip
    // moves the holes from 6266 to 6267, but with edge 9844 they stay at 6266.
    ExpectFinishings({
        {{.punch = 8020}, {6266, 6270}},
        {{.punch = 8020, .size = kLegal, .orientation = kLandscape}, {6268, 6270}},
        {{.punch = 8020, .sides = kShortEdgeFlip}, {6267, 6270}},
        {{.punch = 8020, .bindingEdge = 9844, .sides = kShortEdgeFlip}, {6266, 6270}},
        {{.punch = 8021, .bindingEdge = 9843}, {6266, 6271}},
        {{.punch = 10669, .size = kLegal}, {6267, 6299}},
        {{.coil = 10802, .orientation = kLandscape}, {6289}},
        {{.coil = 10802, .size = kLegal}, {6287}},
        {{.coil = 10802, .size = kLegal, .orientation = kLandscape}, {6288}},
    });
}

TEST(CpssFinishings, HalfSheetFoldsAreRefinedOnRequest)
{
    // Unrefined; then refined with neither value, with the orientation, with the direction, and with both.
    constexpr std::pair<int, std::array<int, 5>> kFolds[] = {
        {8046, {6273, 6273, 6273, 6273, 6274}},
        {8047, {6274, 6274, 6274, 6274, 6274}},
        {10809, {6274, 6273, 6274, 6274, 6274}},
        {10810, {6274, 6274, 6273, 6273, 6273}},
    };
    // Without refinement, the orientation and direction are ignored even when both are given. With
    // it, 8046 changes to 6274 only when both are present, while for 10810 either one is enough to
    // give 6273.
    for (const auto& [fold, expected] : kFolds)
    {
        // The case index restarts for each fold, so a failure message needs the fold as well.
        SCOPED_TRACE(fold);
        ExpectFinishings({
            {{.fold = fold, .foldOrientation = kPortrait, .foldDirection = 10827}, {expected[0]}},
            {{.fold = fold, .refine = true}, {expected[1]}},
            {{.fold = fold, .refine = true, .foldOrientation = kPortrait}, {expected[2]}},
            {{.fold = fold, .refine = true, .foldDirection = 10827}, {expected[3]}},
            {{.fold = fold, .refine = true, .foldOrientation = kPortrait, .foldDirection = 10827}, {expected[4]}},
        });
    }
}

TEST(TicketHolePunch, SetsTheOneFeatureThatCanExpressIt)
{
    struct Case
    {
        int ticketValue;
        // The nine flags in the order of the arguments.
        std::string_view flags;
        Numbers expected;
    };
    // Flag 2 moves 11445 from the first output, as 8020, to the second, as 8035. For 11446, 11448
    // and 11455, the last three flags in turn pick the second, third or fourth output. A value
    // whose flags do not fit, such as 11453 without flag 5, leaves all four at 5001.
    const Case cases[] = {
        {11443, "100000000", {10669, kNone, kNone, kNone}}, {11443, "011111111", {kNone, kNone, kNone, kNone}},
        {11445, "010100100", {8020, kNone, kNone, kNone}},  {11449, "011010101", {8021, kNone, kNone, kNone}},
        {11453, "010001000", {8022, kNone, kNone, kNone}},  {11453, "010110000", {kNone, kNone, kNone, kNone}},
        {11444, "010111000", {kNone, kNone, kNone, kNone}}, {11445, "011100100", {kNone, 8035, kNone, kNone}},
        {11446, "001000100", {kNone, 8037, kNone, kNone}},  {11448, "001000010", {kNone, kNone, 8036, kNone}},
        {11455, "001000001", {kNone, kNone, kNone, 8038}},  {11442, "111111111", {kNone, kNone, kNone, kNone}},
    };
    for (const Case& row : cases)
    {
        const auto flag = [&row](size_t index) { return row.flags[index] == '1'; };
        // The outputs start with an unrelated value, so the 5001 entries in a row have to be
        // written by the call.
        std::vector values(4, VAL_BOOKLET_ON);
        DetermineDataModelHolePunchValuesFromPrintTicketValue(Value(row.ticketValue), flag(0), flag(1), flag(2),
                                                              flag(3), flag(4), flag(5), flag(6), flag(7), flag(8),
                                                              values[0], values[1], values[2], values[3]);
        EXPECT_EQ(Numbers(values.begin(), values.end()), row.expected) << row.ticketValue << ' ' << row.flags;
    }
}

TEST(BackCover, IsSuppressedByEveryKindOfBooklet)
{
    const auto isSuppressed = [](int fold, int finishing, int booklet, int making) {
        return BackCoverShouldBeSuppressedDueToFinishingAndLayout(Value(fold), Value(finishing), Value(booklet),
                                                                  Value(making));
    };
    // Each of the four arguments suffices on its own; the last check passes neighbouring values
    // that must not suppress the cover.
    EXPECT_TRUE(isSuppressed(8058, kNone, kNone, kNone));
    EXPECT_TRUE(isSuppressed(kNone, 8039, kNone, kNone));
    EXPECT_TRUE(isSuppressed(kNone, 8059, kNone, kNone));
    EXPECT_TRUE(isSuppressed(kNone, kNone, 5111, kNone));
    EXPECT_TRUE(isSuppressed(kNone, kNone, kNone, 9750));
    EXPECT_FALSE(isSuppressed(8068, 8060, 5110, kNone));
}

} // namespace
