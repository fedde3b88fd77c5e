/*
 * Checks rounding, length units, a 32-bit hash and UTC times against fixed values. The time test
 * sets the host's clock and zone first, since its results depend on both.
 */
#include "LowLevelFacilities/CPException.h"
#include "Numbers/Dimension.h"
#include "Numbers/Hash32.h"
#include "Numbers/UtcTime.h"
#include "host/Clock.h"
#include "host/Locale.h"
#include "kernel/Unicode.h"

#include <climits>
#include <gtest/gtest.h>

TEST(Number, RoundsHalvesTowardsZeroAndSaturates)
{
    const std::pair<const wchar_t*, int> cases[] = {
        {L"2.5", 2}, {L" +2.51x", 3}, {L"-2.5", -2}, {L"-2.6", -3}, {L"1e30", INT_MAX}, {L"nan", 0}, {L"", 0},
    };
    for (const auto& [text, value] : cases)
    {
        // The rounding amount lies just under one half: 2.5 + 0.499999 stays below 3 and gives 2,
        // while 2.51 passes 3.
        EXPECT_EQ(Number(text, false).GetIntValue(0.499999), value) << CXString(text);
    }
}

TEST(Dimension, ConvertsAmongItsUnits)
{
    const Dimension letter(8.5, Dimension::Inch);
    // 8.5 inches are 215.9 millimetres, 8.5 * 72 = 612 and 8.5 * 96 = 816. Code 4 is left out
    // because the constructor refuses it, as checked below.
    const std::pair<int, double> cases[] = {{3, 8.5},    {5, 215.9}, {6, 2159},  {7, 21590},
                                            {8, 215900}, {9, 612},   {10, 6120}, {12, 816}};
    for (const auto& [code, value] : cases)
    {
        EXPECT_DOUBLE_EQ(letter.GetValue(Dimension::Unit(code)).GetDoubleValue(), value);
    }
    EXPECT_EQ(letter.GetStringValue(Dimension::Millimetre, 0, 0.499999, false, true), L"216");
    EXPECT_EQ(letter.GetStringValue(Dimension::Inch, 2, 0.499999, true, true), L"8.5 in");
    EXPECT_THROW(Dimension(1, Dimension::Unit(4)), CPExceptionInvalidArgument);
}

TEST(Hash32, IsFnv1a)
{
    EXPECT_EQ(Hash32::GetHash32(Platform::AsBytes("foobar")), 0xBF9CF968U);
}

TEST(UtcTime, MovesIntoTheComingDayAndIntoTheLocalZone)
{
    const PlatformHost::ScopedTimeZone zone("Asia/Tokyo");
    PlatformHost::SetSystemTime(SYSTEMTIME{2025, 12, 0, 31, 12});
    // Now is 12:00 UTC on 31 December, and Tokyo is nine hours ahead. 11:00 has passed, so it
    // moves to 1 January, 20:00 in Tokyo. 13:00 is still to come and stays on the 31st, as does
    // 12:00 itself.
    const std::tuple<SYSTEMTIME, int, int> cases[] = {
        {{1999, 1, 0, 1, 11}, 1, 20},
        {{2031, 1, 0, 1, 13}, 31, 22},
        {{2025, 12, 0, 31, 12}, 31, 21},
    };
    for (const auto& [utc, localDay, localHour] : cases)
    {
        UtcTime time(utc);
        time.EnsureTimeIsWithinOneDayAfterCurrentTime();
        EXPECT_EQ(time.GetTimeInCurrentTimeZone().tm_mday, localDay);
        EXPECT_EQ(time.GetTimeInCurrentTimeZone().tm_hour, localHour);
    }
    PlatformHost::SetSystemTime({});
}
