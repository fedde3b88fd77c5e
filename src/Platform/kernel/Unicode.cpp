#include "kernel/Unicode.h"

namespace Platform
{
namespace
{

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr bool IsScalarValue(char32_t c)
{
    return c <= kLastCodePoint && !IsHighSurrogate(c) && !IsLowSurrogate(c);
}

// Whether every character is below `limit`, a power of two.
template <typename Char>
bool AllBelow(std::basic_string_view<Char> text, char32_t limit)
{
    char32_t bits = 0;
    for (const Char c : text)
    {
        bits |= std::make_unsigned_t<Char>(c);
    }
    return bits < limit;
}

template <typename To, typename From>
std::basic_string<To> Transcode(std::basic_string_view<From> text)
{
    if (AllBelow(text, kFirstNonAscii))
    {
        return {text.begin(), text.end()};
    }
    std::basic_string<To> result;
    result.reserve(text.size());
    for (size_t position = 0; position < text.size();)
    {
        AppendCodePoint(result, NextCodePoint(text, position));
    }
    return result;
}

} // namespace

char32_t NextCodePoint(std::wstring_view text, size_t& position) noexcept
{
    const char32_t unit = text[position++];
    if (IsHighSurrogate(unit) && position < text.size() && IsLowSurrogate(text[position]))
    {
        return kFirstSupplementary + ((unit & 0x3FF) << 10 | (text[position++] & 0x3FF));
    }
    return IsScalarValue(unit) ? unit : kReplacementCharacter;
}

bool IsValidUnicode(std::wstring_view text) noexcept
{
    for (size_t position = 0; position < text.size();)
    {
        const bool isPair =
            IsHighSurrogate(text[position]) && position + 1 < text.size() && IsLowSurrogate(text[position + 1]);
        if (!isPair && !IsScalarValue(text[position]))
        {
            return false;
        }
        position += isPair ? 2 : 1;
    }
    return true;
}

char32_t NextCodePoint(std::string_view utf8, size_t& position) noexcept
{
    const BYTE lead = utf8[position++];
    if (lead < kFirstNonAscii)
    {
        return lead;
    }
    if (lead < 0xC2 || lead > 0xF4)
    {
        return kReplacementCharacter;
    }

    // The range of the second byte rules out overlong forms, surrogates and values beyond U+10FFFF.
    BYTE lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    BYTE highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t codePoint = lead & (0x3F >> following);
    for (; following > 0; --following, lowest = 0x80, highest = 0xBF)
    {
        if (position == utf8.size() || BYTE(utf8[position]) < lowest || BYTE(utf8[position]) > highest)
        {
            return kReplacementCharacter;
        }
        codePoint = codePoint << 6 | (utf8[position++] & 0x3F);
    }
    return codePoint;
}

void AppendCodePoint(std::wstring& text, char32_t codePoint)
{
    if (codePoint < kFirstSupplementary || codePoint > kLastCodePoint)
    {
        text += wchar_t(codePoint < kFirstSupplementary ? codePoint : kReplacementCharacter);
        return;
    }
    text += wchar_t(0xD800 | (codePoint - kFirstSupplementary) >> 10);
    text += wchar_t(0xDC00 | (codePoint & 0x3FF));
}

void AppendCodePoint(std::string& utf8, char32_t codePoint)
{
    constexpr BYTE kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    const char32_t c = IsScalarValue(codePoint) ? codePoint : kReplacementCharacter;
    int following = c >= kFirstSupplementary ? 3 : c >= 0x800 ? 2 : c >= kFirstNonAscii ? 1 : 0;
    utf8 += char(kLeads[following] | c >> (6 * following));
    while (following-- > 0)
    {
        utf8 += char(0x80 | (c >> (6 * following) & 0x3F));
    }
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

std::string ToUtf8(std::wstring_view text)
{
    return Transcode<char>(text);
}

std::wstring FromUtf8(std::string_view utf8)
{
    return Transcode<wchar_t>(utf8);
}

std::wstring ToUtf16Units(std::wstring_view text)
{
    if (AllBelow(text, kFirstSupplementary))
    {
        return std::wstring(text);
    }
    std::wstring units;
    for (const wchar_t c : text)
    {
        AppendCodePoint(units, c);
    }
    return units;
}

std::vector<BYTE> ToUtf16LeBytes(std::wstring_view text)
{
    const std::wstring units = ToUtf16Units(text);
    std::vector<BYTE> bytes(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i)
    {
        bytes[2 * i] = BYTE(units[i]);
        bytes[2 * i + 1] = BYTE(units[i] >> 8);
    }
    return bytes;
}

std::wstring FromUtf16LeBytes(std::span<const BYTE> bytes)
{
    std::wstring text(bytes.size() / 2, 0);
    for (size_t i = 0; i < text.size(); ++i)
    {
        text[i] = wchar_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return text;
}

} // namespace Platform
