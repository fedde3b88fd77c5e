#include "Strings/CPString.h"

#include "Strings/WhiteSpace.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <ostream>

CPString::CPString(std::string utf8) : m_text(std::move(utf8))
{
    if (std::any_of(m_text.begin(), m_text.end(), [](char c) { return BYTE(c) >= 0x80; }))
    {
        // Well-formed UTF-8 comes back from the round trip as it was.
        std::string wellFormed = Platform::ToUtf8(Platform::FromUtf8(m_text));
        m_hasReplacedMalformedText = wellFormed != m_text;
        m_text = std::move(wellFormed);
    }
}

CPString::CPString(std::wstring_view text)
    : m_text(Platform::ToUtf8(text)), m_hasReplacedMalformedText(!Platform::IsValidUnicode(text))
{}

size_t CPString::length() const noexcept
{
    return size_t(std::count_if(m_text.begin(), m_text.end(), [](char c) { return (BYTE(c) & 0xC0) != 0x80; }));
}

bool CPString::isEmptyOrOnlyWhitespace() const noexcept
{
    return TrimWhiteSpace(View()).empty();
}

UINT64 CPString::hash() const noexcept
{
    return std::hash<std::string>()(m_text);
}

CPString CPString::toLowerAscii() const
{
    CPString lower = *this;
    for (char& c : lower.m_text)
    {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return lower;
}

CPString CPString::trimmed() const
{
    CPString trimmed(TrimWhiteSpace(View()));
    trimmed.m_hasReplacedMalformedText = m_hasReplacedMalformedText;
    return trimmed;
}

CPString& CPString::operator+=(const CPString& text)
{
    m_text += text.m_text;
    m_hasReplacedMalformedText |= text.m_hasReplacedMalformedText;
    return *this;
}

std::ostream& operator<<(std::ostream& stream, const CPString& text)
{
    return stream << text.View();
}
