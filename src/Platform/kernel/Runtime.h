// The C runtime's extensions that the layers above call.
#pragma once

#include "kernel/Types.h"

// Leading white space, a sign and digits; 0 without digits. A number out of range saturates.
NV_PLATFORM_API int _wtoi(const wchar_t* text) noexcept;

// Ignores the case of ASCII letters only.
NV_PLATFORM_API int _wcsicmp(const wchar_t* left, const wchar_t* right) noexcept;

using _locale_t = struct RuntimeLocale*;

// `category` is LC_ALL. Null if there is no such locale. A locale lasts as long as the process.
NV_PLATFORM_API _locale_t _create_locale(int category, const char* name) noexcept;

// snprintf under the given locale, whatever the process has set. Answers the count that the whole text needs.
NV_PLATFORM_API int _snprintf_l(char* buffer, size_t size, const char* format, _locale_t locale, ...) noexcept;
