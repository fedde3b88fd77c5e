/*
 * Checks how locale data, dates, times and time zones come out under a chosen user locale, zone
 * and clock. Scoped objects set the locale and the zone and put the former ones back at the end of
 * their block, so they can be nested. The clock has no such guard and must be released by hand.
 * The helpers turn each call into a string, so that a refusal shows up as a plain mismatch.
 */
#include "host/Clock.h"
#include "host/Locale.h"
#include "kernel/Errors.h"
#include "locale/Locale.h"
#include "locale/TimeZone.h"

#include <gtest/gtest.h>

using namespace PlatformHost;

namespace
{

constexpr int kBufferSize = 80;

// A Tuesday, whatever its day-of-the-week field says.
constexpr SYSTEMTIME kAfternoon{2023, 7, 0, 4, 14, 5, 9, 0};

// The result is not looked at: a call that fails and writes nothing gives an empty string.
std::wstring Information(LCTYPE type)
{
    WCHAR text[kBufferSize] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, kBufferSize);
    return text;
}

std::wstring Date(const SYSTEMTIME& date, LPCWSTR picture)
{
    // Stays in place when the call refuses the date and leaves the buffer alone, which is how the
    // tests recognise a refusal.
    WCHAR text[kBufferSize] = L"failed";
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &date, picture, text, kBufferSize, nullptr);
    return text;
}

std::wstring Time(const SYSTEMTIME& time, LPCWSTR picture)
{
    WCHAR text[kBufferSize] = L"failed";
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, picture, text, kBufferSize);
    return text;
}

TEST(Locale, DescribesTheUsersConventions)
{
    // The paper size is a number, but it is asked for as text like the rest.
    const struct
    {
        const char* tag;
        LANGID language;
        std::wstring date;
        std::wstring time;
        std::wstring paper;
    } cases[] = {
        {"en-US", 0x0409, L"M/d/yyyy", L"h:mm:ss tt", L"1"}, {"en-GB", 0x0809, L"dd/MM/yyyy", L"HH:mm:ss", L"9"},
        {"de-DE", 0x0407, L"dd.MM.yyyy", L"HH:mm:ss", L"9"}, {"fi-FI", 0x040B, L"d.M.yyyy", L"H.mm.ss", L"9"},
        {"ja-JP", 0x0411, L"yyyy/MM/dd", L"H:mm:ss", L"9"},  {"ar-EG", 0x0C01, L"d/M/yyyy", L"h:mm:ss tt", L"9"},
        {"es-MX", 0x080A, L"dd/MM/yyyy", L"HH:mm:ss", L"1"},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.tag);
        // Lives for one round, so no case sees the locale of the one before.
        const ScopedUserLocale locale(expected.tag);
        EXPECT_EQ(GetUserDefaultUILanguage(), expected.language);
        EXPECT_EQ(Information(LOCALE_SSHORTDATE), expected.date);
        EXPECT_EQ(Information(LOCALE_STIMEFORMAT), expected.time);
        EXPECT_EQ(Information(LOCALE_IPAPERSIZE), expected.paper);
    }
}

TEST(Locale, FillsInPictures)
{
    const ScopedUserLocale locale("en-US");
    EXPECT_EQ(Date(kAfternoon, L"d dd ddd dddd M MM MMM MMMM yy yyyy g"), L"4 04 Tue Tuesday 7 07 Jul July 23 2023 AD");
    // Quoted text is copied, and a doubled quote inside it gives one apostrophe. The h stays as it
    // is, being no letter of a date picture, just as d stays in the time picture below.
    EXPECT_EQ(Date(kAfternoon, L"'day' d'//'M 'o''clock' h"), L"day 4//7 o'clock h");
    EXPECT_EQ(Time(kAfternoon, L"h hh H m mm s ss t tt d"), L"2 02 14 5 05 9 09 P PM d");
    // Only the time fields count, so a date of all zeros is accepted here, while Date refuses it.
    // Hour 0 is 12 AM and hour 12 is 12 PM.
    EXPECT_EQ(Time({}, L"h:mm tt"), L"12:00 AM");
    EXPECT_EQ(Time({.wHour = 12}, L"h tt"), L"12 PM");

    const ScopedUserLocale thai("th-TH");
    // The year stays Gregorian; the Buddhist calendar would give 2023 + 543 = 2566.
    EXPECT_EQ(Date(kAfternoon, L"yyyy"), L"2023");
}

TEST(Locale, RefusesTimesThatDoNotExistAndShortBuffers)
{
    EXPECT_EQ(Date({}, L"d"), L"failed");
    EXPECT_EQ(Date({2023, 2, 0, 29}, L"d"), L"failed");
    EXPECT_EQ(Time({.wHour = 24}, L"tt"), L"failed");

    // One digit and its terminator: a size of 0 asks for that length, 2 is just enough, and 1
    // fails.
    WCHAR text[2] = {};
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, nullptr, 0), 2);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, text, 2), 2);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, text, 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(TimeZone, ConvertsByTheRulesOfThatMoment)
{
    const ScopedUserLocale locale("en-US");
    // Berlin goes from one hour ahead to two at 01:00 universal time, so 01:59:59 is followed by
    // 03:00:00, and in October the same moment gives 02:00:00 again. New York, five hours behind,
    // falls back into the year before, and Kathmandu is ahead by 5:45.
    const struct
    {
        const char* zone;
        SYSTEMTIME universal;
        std::wstring local;
    } cases[] = {
        {"Europe/Berlin", {2023, 3, 0, 26, 0, 59, 59}, L"2023-03-26 01:59:59"},
        {"Europe/Berlin", {2023, 3, 0, 26, 1, 0, 0}, L"2023-03-26 03:00:00"},
        {"Europe/Berlin", {2023, 10, 0, 29, 1, 0, 0}, L"2023-10-29 02:00:00"},
        {"America/New_York", {2024, 1, 0, 1, 4, 30, 0}, L"2023-12-31 23:30:00"},
        {"Asia/Kathmandu", {2023, 7, 0, 4, 0, 0, 0}, L"2023-07-04 05:45:00"},
    };
    for (const auto& expected : cases)
    {
        const ScopedTimeZone zone(expected.zone);
        SYSTEMTIME local{};
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &expected.universal, &local));
        EXPECT_EQ(Date(local, L"yyyy-MM-dd ") + Time(local, L"HH:mm:ss"), expected.local);
    }

    // All zeros is no date. Input and output are one object here, which the refusal must cope
    // with.
    SYSTEMTIME none{};
    EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(nullptr, &none, &none));
}

TEST(TimeZone, TellsWhichNameIsInForce)
{
    const ScopedUserLocale locale("de-DE");
    const ScopedTimeZone berlin("Europe/Berlin");
    TIME_ZONE_INFORMATION zone{};

    SetSystemTime(SYSTEMTIME{2023, 1, 0, 15});
    EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_STANDARD);
    {
        // Hides Berlin until the block ends. Tokyo has no daylight saving time, so neither name is
        // in force.
        const ScopedTimeZone tokyo("Asia/Tokyo");
        EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_UNKNOWN);
    }
    SetSystemTime(kAfternoon);
    // Fills the structure anew, so the checks below see Berlin and not Tokyo.
    EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_DAYLIGHT);
    // Minutes to add to local standard time to reach universal time; it stays -60 in summer,
    // although the clock is then two hours ahead.
    EXPECT_EQ(zone.Bias, -60);
    EXPECT_STREQ(zone.StandardName, L"Mitteleuropäische Normalzeit");
    EXPECT_STREQ(zone.DaylightName, L"Mitteleuropäische Sommerzeit");
    // Reached only if nothing above leaves the test early, which holds as there are only EXPECT
    // checks.
    SetSystemTime(std::nullopt);
}

TEST(HostLocale, RefusesNamesThatMeanNothing)
{
    EXPECT_THROW(ScopedTimeZone("Middle/Earth"), std::invalid_argument);
    EXPECT_THROW(ScopedUserLocale("not a tag"), std::invalid_argument);
}

} // namespace
