/*
 * Checks how page counts and orientation keywords become data model values, and how a layout and a
 * booklet setting change the orientation of the sheet. The first test covers the fallbacks for
 * unlisted input. The second runs one table through two calls, because the sheet can turn without
 * the pages needing an internal rotation.
 */
#include "featureaccess/MediaUtilities.h"

#include "featureaccess/JcptImportAndExport.h"

#include <gtest/gtest.h>

using namespace DataModelIds;

namespace
{

constexpr tagValueEnum kPortrait = VAL_MS_ORIENTATION_PORTRAIT;
constexpr tagValueEnum kLandscape = VAL_MS_ORIENTATION_LANDSCAPE;

TEST(MediaUtilities, UnknownCountsAndKeywordsMeanOnePortraitPage)
{
    constexpr int kCounts[][2] = {{2, 7241},  {4, 7242}, {6, 7243}, {9, 7244},
                                  {16, 7245}, {1, 7240}, {3, 7240}, {-2, 7240}};
    // Counts without a layout of their own, including 3 and -2, give the same 7240 as a count of
    // 1.
    for (const auto& [count, value] : kCounts)
    {
        EXPECT_EQ(MediaUtilities::GetValueEnumFromNUpCount(count), value);
    }

    EXPECT_EQ(MediaUtilities::GetValueEnumFromPageOrientation(L"Landscape"), kLandscape);
    // Matching is exact and case-sensitive, and null is accepted. The element type is spelled out
    // because nullptr prevents its deduction from the list.
    for (const wchar_t* keyword :
         std::initializer_list<const wchar_t*>{L"Portrait", L"ReverseLandscape", L"landscape", nullptr})
    {
        EXPECT_EQ(MediaUtilities::GetValueEnumFromPageOrientation(keyword), kPortrait);
    }
}

TEST(MediaUtilities, BookletsAndSomeLayoutsTurnTheSheet)
{
    struct Case
    {
        tagValueEnum orientation;
        tagValueEnum nUp;
        tagValueEnum booklet;
        int width;
        tagValueEnum expected;
        bool rotatesPages;
    };
    constexpr int kHeight = 300;
    // Two reasons to turn do not cancel out: landscape, 2-up and a booklet together give portrait.
    // For 6-up the sheet's shape decides: at height 300, width 201 turns and 200, exactly two
    // thirds, does not. An unspecified orientation becomes portrait when turned and otherwise
    // stays unspecified.
    constexpr Case kCases[] = {
        {kPortrait, VAL_PAGE_LAYOUT_NUP_2, VAL_BOOKLET_OFF, 1, kLandscape, true},
        {kLandscape, VAL_PAGE_LAYOUT_NUP_2, VAL_BOOKLET_ON, 210, kPortrait, true},
        {kPortrait, VAL_PAGE_LAYOUT_NUP_4, VAL_BOOKLET_OFF, 210, kPortrait, false},
        {kPortrait, VAL_PAGE_LAYOUT_NUP_4, VAL_BOOKLET_ON, 210, kLandscape, false},
        {kPortrait, VAL_PAGE_LAYOUT_NUP_6, VAL_UNSPECIFIED, 201, kLandscape, true},
        {kPortrait, VAL_PAGE_LAYOUT_NUP_6, VAL_UNSPECIFIED, 200, kPortrait, false},
        {VAL_UNSPECIFIED, VAL_PAGE_LAYOUT_NUP_2, VAL_UNSPECIFIED, 210, kPortrait, true},
        {VAL_UNSPECIFIED, VAL_PAGE_LAYOUT_NUP_1, VAL_UNSPECIFIED, 210, VAL_UNSPECIFIED, false},
    };
    for (const Case& row : kCases)
    {
        // The index is computed from the address, so row must remain a reference into the table.
        SCOPED_TRACE(&row - kCases);
        EXPECT_EQ(
            JcptImportAndExport::GetEffectiveOrientation(row.orientation, row.nUp, row.booklet, row.width, kHeight),
            row.expected);
        EXPECT_EQ(JcptImportAndExport::DoesNupNeedInternalRotate90(row.nUp, row.width, kHeight), row.rotatesPages);
    }
}

} // namespace
