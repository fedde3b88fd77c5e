// The project's only conversions between wide text (one UTF-16 code unit in each wchar_t), UTF-8 and UTF-16LE bytes.
// Malformed UTF-8, and a lone surrogate on its way to UTF-8, become U+FFFD. A wchar_t above U+FFFF, as in a
// literal, is taken as that code point.
#pragma once

#include "kernel/Types.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point at `position`, which must be inside the text and moves past it.
NV_PLATFORM_API char32_t NextCodePoint(std::wstring_view text, size_t& position) noexcept;
NV_PLATFORM_API char32_t NextCodePoint(std::string_view utf8, size_t& position) noexcept;

NV_PLATFORM_API void AppendCodePoint(std::wstring& text, char32_t codePoint);
NV_PLATFORM_API void AppendCodePoint(std::string& utf8, char32_t codePoint);

// No lone surrogate and nothing beyond U+10FFFF: text that ToUtf8 converts without a replacement.
NV_PLATFORM_API bool IsValidUnicode(std::wstring_view text) noexcept;

// ASCII letters in lower case, and every other byte as it stands.
NV_PLATFORM_API std::string AsciiLower(std::string_view text);

NV_PLATFORM_API std::string ToUtf8(std::wstring_view text);
NV_PLATFORM_API std::wstring FromUtf8(std::string_view utf8);

// The same text with every code point above U+FFFF split into its surrogates.
NV_PLATFORM_API std::wstring ToUtf16Units(std::wstring_view text);

NV_PLATFORM_API std::vector<BYTE> ToUtf16LeBytes(std::wstring_view text);
// An odd last byte is dropped.
NV_PLATFORM_API std::wstring FromUtf16LeBytes(std::span<const BYTE> bytes);

inline std::span<const BYTE> AsBytes(std::string_view text) noexcept
{
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const BYTE> bytes) noexcept
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace Platform
