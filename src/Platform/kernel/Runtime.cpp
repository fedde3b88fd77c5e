/*
 * Parses and compares wide text by plain ASCII rules, and formats text under a locale that the
 * calling thread has for that one call only.
 */
#include "kernel/Runtime.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>

int _wtoi(const wchar_t* text) noexcept
{
    if (!text)
    {
        return 0;
    }
    while (*text == L' ' || (*text >= L'\t' && *text <= L'\r'))
    {
        ++text;
    }
    const bool negative = *text == L'-';
    text += negative || *text == L'+';

    // Bounds the magnitude, which for a negative number may reach 2147483648, one more than an int
    // holds; hence 64 bits.
    const LONGLONG limit = negative ? -LONGLONG{INT_MIN} : INT_MAX;
    LONGLONG value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text)
    {
        // Capped at each digit, so that value * 10 + 9 stays within 64 bits however many digits
        // follow.
        value = std::min(limit, value * 10 + (*text - L'0'));
    }
    return int(negative ? -value : value);
}

int _wcsicmp(const wchar_t* left, const wchar_t* right) noexcept
{
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
    // A terminator on the right equals no character on the left that gets this far, so neither
    // text is read past its end.
    for (; *left && lower(*left) == lower(*right); ++left, ++right)
    {}
    return lower(*left) - lower(*right);
}

_locale_t _create_locale(int category, const char* name) noexcept
{
    return category == LC_ALL && name ? reinterpret_cast<_locale_t>(newlocale(LC_ALL_MASK, name, nullptr)) : nullptr;
}

int _snprintf_l(char* buffer, size_t size, const char* format, _locale_t locale, ...) noexcept
{
    va_list arguments;
    va_start(arguments, locale);
    const locale_t previous = uselocale(reinterpret_cast<locale_t>(locale));
    const int count = std::vsnprintf(buffer, size, format, arguments);
    uselocale(previous);
    va_end(arguments);
    return count;
}
