/*
 * Checks text conversion, number parsing, GUID text and calendar arithmetic against fixed values.
 * The tests share no data. The one on time sets the host's clock and must withdraw it again,
 * because that setting outlives the test.
 */
#include "host/Clock.h"
#include "kernel/Errors.h"
#include "kernel/Guid.h"
#include "kernel/Runtime.h"
#include "kernel/Time.h"
#include "kernel/Unicode.h"

#include <climits>
#include <gtest/gtest.h>

using namespace Platform;

TEST(Unicode, WellFormedTextSurvivesEveryForm)
{
    const std::string utf8 = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    // Wide text holds UTF-16 units although wchar_t has room for a whole code point. U+1F600 less
    // 0x10000 is 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D and DE00.
    const std::wstring units{L'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00};
    const std::vector<BYTE> bytes{0x61, 0, 0xE9, 0, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE};

    EXPECT_EQ(FromUtf8(utf8), units);
    EXPECT_EQ(ToUtf8(units), utf8);
    EXPECT_EQ(ToUtf16LeBytes(units), bytes);
    // Here the last character is a single wchar_t of 0x1F600, which must be split into the same
    // pair.
    EXPECT_EQ(ToUtf16LeBytes(L"a\u00E9\u4E2D\U0001F600"), bytes);
    EXPECT_EQ(FromUtf16LeBytes(bytes), units);
    EXPECT_TRUE(IsValidUnicode(units));
}

TEST(Unicode, MalformedTextBecomesReplacementCharacters)
{
    // A sequence that breaks off gives one replacement for all its bytes, as E4 B8 does. Where the
    // second byte can never follow the first, as A0 after ED, each byte gives its own.
    const std::pair<std::string, std::wstring> cases[] = {
        {"\x80z", L"\uFFFDz"},
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                     // overlong
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xE4\xB8z", L"\uFFFDz"},
        {"z\xF0\x9F\x98", L"z\uFFFD"},
    };
    for (const auto& [utf8, wide] : cases)
    {
        EXPECT_EQ(FromUtf8(utf8), wide);
    }
    EXPECT_EQ(ToUtf8(std::wstring{0xDC00, L'z', 0xD800}), "\xEF\xBF\xBDz\xEF\xBF\xBD");
    for (const std::wstring& malformed :
         {std::wstring{0xDC00, L'z'}, std::wstring{L'z', 0xD800}, std::wstring{0xDE00, 0xD83D}, std::wstring{0x110000}})
    {
        EXPECT_FALSE(IsValidUnicode(malformed));
    }
}

TEST(Runtime, WtoiReadsLeadingDigitsAndSaturates)
{
    // The sign must touch its digits, so "- 1" gives 0.
    const std::pair<const wchar_t*, int> cases[] = {
        {L" \t42px", 42},
        {L"+7", 7},
        {L"-2147483648", INT_MIN},
        {L"2147483648", INT_MAX},
        {L"- 1", 0},
        {L"", 0},
        {nullptr, 0},
        {L"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
    {
        EXPECT_EQ(_wtoi(text), value);
    }
}

TEST(Guid, TextHasTheRegistryForm)
{
    // Two braces, 32 digits, four hyphens and the terminator make 39; with 38 the terminator has
    // no room, and the call gives 0.
    wchar_t text[39];
    EXPECT_EQ(StringFromGUID2(MakeGuid("0c733a30-2a1c-11ce-ade5-00aa0044773d"), text, 39), 39);
    EXPECT_STREQ(text, L"{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
    EXPECT_EQ(StringFromGUID2(GUID_NULL, text, 38), 0);
}

TEST(Time, FollowsTheCalendarAndTheHostsClock)
{
    // The third field is the day of the week, which the conversion leaves unread: 0 stands here
    // for a Thursday. The expected ticks are 11,644,473,600 seconds since 1601, in units of 100
    // nanoseconds.
    const SYSTEMTIME epoch{1970, 1, 0, 1};
    FILETIME ticks;
    ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ticks));
    EXPECT_EQ(ticks.dwHighDateTime, 0x019DB1DEU);
    EXPECT_EQ(ticks.dwLowDateTime, 0xD53E8000U);

    // 2100 is divisible by 100 but not by 400.
    const SYSTEMTIME noLeapDay{2100, 2, 0, 29};
    EXPECT_FALSE(SystemTimeToFileTime(&noLeapDay, &ticks));

    PlatformHost::SetSystemTime(SYSTEMTIME{2024, 2, 0, 29, 23, 59, 58, 999});
    SYSTEMTIME now;
    GetSystemTime(&now);
    // Withdrawn before the comparison, which expects weekday 4 worked out from the date, not the 0
    // that was set.
    PlatformHost::SetSystemTime({});
    EXPECT_EQ(std::tie(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wSecond, now.wMilliseconds),
              std::tuple(2024, 2, 29, 4, 58, 999));
}
