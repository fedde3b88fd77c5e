// Pictures such as "d'.'M'.'yyyy" and "h:mm tt": those of a locale, and dates and times written by them.
// Failures are thrown. Private to this folder.
#pragma once

#include "kernel/Types.h"

#include <string>
#include <string_view>

#include <unicode/locid.h>

namespace Platform
{

std::wstring ShortDatePicture(const icu::Locale& locale);
std::wstring TimePicture(const icu::Locale& locale);

// In the Gregorian calendar and with ASCII digits, whatever the locale prefers.
std::wstring FormatDate(const SYSTEMTIME& date, std::wstring_view picture, const icu::Locale& locale);
std::wstring FormatTime(const SYSTEMTIME& time, std::wstring_view picture, const icu::Locale& locale);

} // namespace Platform
