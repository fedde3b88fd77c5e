// What the string classes count as white space: the blank and the controls from tab to carriage return.
#pragma once

#include <string_view>

template <typename Char>
constexpr std::basic_string_view<Char> TrimWhiteSpace(std::basic_string_view<Char> text)
{
    constexpr Char kWhiteSpace[] = {' ', '\t', '\n', '\v', '\f', '\r', 0};
    const size_t first = text.find_first_not_of(kWhiteSpace);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}
