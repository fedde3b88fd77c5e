// The user's language and regional conventions. They come from the environment (LC_ALL, LANG) unless the host sets
// them through host/Locale.h. Only the user's own locale can be asked for.
//
// The functions that fill a buffer answer the characters written, the terminator included; given a size of 0 they
// answer the size needed. On failure they answer 0 and set the last error.
#pragma once

#include "kernel/Time.h"
#include "kernel/Types.h"

using LANGID = WORD;
using LCTYPE = DWORD;

constexpr LPCWSTR LOCALE_NAME_USER_DEFAULT = nullptr;

constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;  // a picture such as "dd.MM.yyyy"
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003; // a picture such as "h:mm:ss tt"
constexpr LCTYPE LOCALE_IPAPERSIZE = 0x100A;  // "1" for Letter, "9" for A4

constexpr WORD LANG_CHINESE = 0x04;
constexpr WORD LANG_JAPANESE = 0x11;
constexpr WORD LANG_KOREAN = 0x12;

NV_PLATFORM_API LANGID GetUserDefaultUILanguage() noexcept;

NV_PLATFORM_API int GetLocaleInfoEx(LPCWSTR localeName, LCTYPE type, LPWSTR buffer, int bufferSize) noexcept;
NV_PLATFORM_API int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int bufferSize) noexcept;

// Fills in the fields d, M, y and g of the picture; text between apostrophes is kept as it is. No flag is offered.
NV_PLATFORM_API int GetDateFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture,
                                    LPWSTR buffer, int bufferSize, LPCWSTR calendar) noexcept;

// The same with the fields h, H, m, s and t.
NV_PLATFORM_API int GetTimeFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture,
                                    LPWSTR buffer, int bufferSize) noexcept;
