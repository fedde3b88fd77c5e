#include "locale/DateTimePictures.h"

#include "kernel/Guard.h"
#include "kernel/Time.h"
#include "locale/RegionalSettings.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>

namespace Platform
{
namespace
{

constexpr wchar_t kQuote = L'\'';

// A field is a run of one letter, such as "MMM".
using FieldWriter = std::function<std::wstring(wchar_t letter, size_t count)>;

enum class Quotes
{
    Keep,
    Resolve,
};

// Copies the picture with each run of one character outside quotes replaced. Two quotes in a row stand for one.
std::wstring ReplaceFields(std::wstring_view picture, Quotes quotes, const FieldWriter& writeField)
{
    std::wstring text;
    bool isQuoted = false;
    for (size_t position = 0; position < picture.size();)
    {
        const wchar_t character = picture[position];
        const size_t count = std::min(picture.find_first_not_of(character, position), picture.size()) - position;
        if (character == kQuote)
        {
            text.append(quotes == Quotes::Keep ? count : count / 2, kQuote);
            isQuoted ^= count % 2 == 1;
        }
        else
        {
            text += isQuoted ? std::wstring(count, character) : writeField(character, count);
        }
        position += count;
    }
    return text;
}

std::wstring PictureField(wchar_t patternLetter, size_t count)
{
    constexpr std::pair<std::wstring_view, std::wstring_view> kFields[] = {
        {L"y", L"yyyy"}, {L"G", L"g"}, {L"abB", L"tt"}, {L"K", L"h"}, {L"k", L"H"},
    };
    for (const auto& [letters, field] : kFields)
    {
        if (letters.find(patternLetter) != std::wstring_view::npos)
        {
            return std::wstring(field);
        }
    }
    return std::wstring(count, patternLetter);
}

std::wstring PictureOf(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle, icu::Locale locale)
{
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
    const auto* simpleFormat = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    CheckIcu(simpleFormat ? status : U_MISSING_RESOURCE_ERROR);

    icu::UnicodeString pattern;
    return ReplaceFields(ToPlainText(simpleFormat->toPattern(pattern)), Quotes::Keep, PictureField);
}

// The names of days, months, eras and the halves of the day.
class CalendarNames
{
public:
    explicit CalendarNames(const icu::Locale& locale) : m_symbols(locale, m_status) { CheckIcu(m_status); }

    std::wstring Day(int dayOfWeek, size_t letters) const
    {
        int32_t count = 0;
        return ToPlainText(m_symbols.getWeekdays(count, kStandalone, WidthOf(letters))[UCAL_SUNDAY + dayOfWeek]);
    }

    std::wstring Month(int month, size_t letters) const
    {
        int32_t count = 0;
        return ToPlainText(m_symbols.getMonths(count, kStandalone, WidthOf(letters))[month - 1]);
    }

    std::wstring PresentEra() const
    {
        int32_t count = 0;
        const icu::UnicodeString* eras = m_symbols.getEras(count);
        return ToPlainText(eras[count - 1]);
    }

    std::wstring HalfOfDay(int hour) const
    {
        int32_t count = 0;
        return ToPlainText(m_symbols.getAmPmStrings(count)[hour / 12]);
    }

private:
    static constexpr auto kStandalone = icu::DateFormatSymbols::STANDALONE;

    static icu::DateFormatSymbols::DtWidthType WidthOf(size_t letters)
    {
        return letters == 3 ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE;
    }

    UErrorCode m_status = U_ZERO_ERROR;
    icu::DateFormatSymbols m_symbols;
};

std::wstring Digits(int value, size_t letters)
{
    return (letters > 1 && value < 10 ? L"0" : L"") + std::to_wstring(value);
}

// The same time with its true day of the week; throws when there is no such time.
SYSTEMTIME Verified(SYSTEMTIME time)
{
    FILETIME fileTime{};
    if (!SystemTimeToFileTime(&time, &fileTime) || !FileTimeToSystemTime(&fileTime, &time))
    {
        Fail(E_INVALIDARG);
    }
    return time;
}

} // namespace

std::wstring ShortDatePicture(const icu::Locale& locale)
{
    return PictureOf(icu::DateFormat::kShort, icu::DateFormat::kNone, locale);
}

std::wstring TimePicture(const icu::Locale& locale)
{
    return PictureOf(icu::DateFormat::kNone, icu::DateFormat::kMedium, locale);
}

std::wstring FormatDate(const SYSTEMTIME& date, std::wstring_view picture, const icu::Locale& locale)
{
    const SYSTEMTIME day = Verified({.wYear = date.wYear, .wMonth = date.wMonth, .wDay = date.wDay});
    const CalendarNames names(locale);
    return ReplaceFields(picture, Quotes::Resolve, [&](wchar_t letter, size_t count) {
        switch (letter)
        {
        case L'd':
            return count <= 2 ? Digits(day.wDay, count) : names.Day(day.wDayOfWeek, count);
        case L'M':
            return count <= 2 ? Digits(day.wMonth, count) : names.Month(day.wMonth, count);
        case L'y':
            return Digits(count <= 2 ? day.wYear % 100 : day.wYear, count);
        case L'g':
            return names.PresentEra();
        default:
            return std::wstring(count, letter);
        }
    });
}

std::wstring FormatTime(const SYSTEMTIME& time, std::wstring_view picture, const icu::Locale& locale)
{
    if (time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59)
    {
        Fail(E_INVALIDARG);
    }
    const CalendarNames names(locale);
    return ReplaceFields(picture, Quotes::Resolve, [&](wchar_t letter, size_t count) {
        switch (letter)
        {
        case L'h':
            return Digits((time.wHour + 11) % 12 + 1, count);
        case L'H':
            return Digits(time.wHour, count);
        case L'm':
            return Digits(time.wMinute, count);
        case L's':
            return Digits(time.wSecond, count);
        case L't':
            return names.HalfOfDay(time.wHour).substr(0, count == 1 ? 1 : std::wstring::npos);
        default:
            return std::wstring(count, letter);
        }
    });
}

} // namespace Platform
