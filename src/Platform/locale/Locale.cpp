#include "locale/Locale.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "locale/DateTimePictures.h"
#include "locale/RegionalSettings.h"

#include <algorithm>

#include <unicode/ulocdata.h>

using namespace Platform;

namespace
{

constexpr LANGID kEnglishUnitedStates = 0x0409;
constexpr int32_t kA4WidthInMillimetres = 210;

std::wstring PaperSizeCode(const icu::Locale& locale)
{
    int32_t height = 0;
    int32_t width = 0;
    UErrorCode status = U_ZERO_ERROR;
    ulocdata_getPaperSize(locale.getName(), &height, &width, &status);
    CheckIcu(status);
    return width == kA4WidthInMillimetres ? L"9" : L"1";
}

std::wstring LocaleInformation(LCTYPE type)
{
    switch (type)
    {
    case LOCALE_SSHORTDATE:
        return ShortDatePicture(UserLocale());
    case LOCALE_STIMEFORMAT:
        return TimePicture(UserLocale());
    case LOCALE_IPAPERSIZE:
        return PaperSizeCode(UserLocale());
    default:
        Fail(HRESULT_FROM_WIN32(ERROR_INVALID_FLAGS));
    }
}

// Runs a call that answers a text in the caller's buffer.
template <typename MakeText>
int AnswerText(std::string_view call, bool argumentsAreValid, LPWSTR buffer, int bufferSize, MakeText makeText)
{
    return GuardLastError(0, [&] {
        Check(RunCallHook(call));
        if (!argumentsAreValid || bufferSize < 0 || (bufferSize > 0 && !buffer))
        {
            Fail(E_INVALIDARG);
        }

        const std::wstring text = makeText();
        const int size = static_cast<int>(text.size()) + 1;
        if (bufferSize > 0 && bufferSize < size)
        {
            Fail(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
        }
        std::copy_n(text.c_str(), std::min(size, bufferSize), buffer);
        return size;
    });
}

} // namespace

LANGID GetUserDefaultUILanguage() noexcept
{
    return GuardLastError(kEnglishUnitedStates, [] { return static_cast<LANGID>(UserLocale().getLCID()); });
}

int GetLocaleInfoEx(LPCWSTR localeName, LCTYPE type, LPWSTR buffer, int bufferSize) noexcept
{
    return AnswerText("GetLocaleInfoEx", localeName == LOCALE_NAME_USER_DEFAULT, buffer, bufferSize,
                      [&] { return LocaleInformation(type); });
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int bufferSize) noexcept
{
    return AnswerText("GetLocaleInfoW", locale == LOCALE_USER_DEFAULT, buffer, bufferSize,
                      [&] { return LocaleInformation(type); });
}

int GetDateFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer,
                    int bufferSize, LPCWSTR calendar) noexcept
{
    const bool valid = localeName == LOCALE_NAME_USER_DEFAULT && flags == 0 && date && picture && !calendar;
    return AnswerText("GetDateFormatEx", valid, buffer, bufferSize,
                      [&] { return FormatDate(*date, picture, UserLocale()); });
}

int GetTimeFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer,
                    int bufferSize) noexcept
{
    const bool valid = localeName == LOCALE_NAME_USER_DEFAULT && flags == 0 && time && picture;
    return AnswerText("GetTimeFormatEx", valid, buffer, bufferSize,
                      [&] { return FormatTime(*time, picture, UserLocale()); });
}
