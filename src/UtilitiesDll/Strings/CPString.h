// The narrow string of the driver: always well-formed UTF-8, since malformed input becomes U+FFFD on entry.
// The string remembers such a replacement, so that a writer can refuse text that would not be stored as given.
// Lengths and positions count code points, sizes count bytes. A null pointer is empty text.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CXString.h"

#include <iosfwd>
#include <string>
#include <string_view>

class NV_UTILITIES_API CPString
{
public:
    CPString() = default;
    CPString(const char* utf8) : CPString(std::string(utf8 ? utf8 : "")) {}
    CPString(std::string utf8);
    explicit CPString(std::string_view utf8) : CPString(std::string(utf8)) {}
    explicit CPString(std::wstring_view text);
    explicit CPString(const wchar_t* text) : CPString(std::wstring_view(text ? text : L"")) {}
    explicit CPString(const CXString& text) : CPString(text.View()) {}

    // Ends in a terminator, which the size does not count.
    const char* utf8Bytes() const noexcept { return m_text.c_str(); }
    UINT32 sizeOfUtf8Bytes() const noexcept { return UINT32(m_text.size()); }
    const BYTE* utf8RawBytes() const noexcept { return reinterpret_cast<const BYTE*>(m_text.c_str()); }
    UINT32 sizeOfUtf8RawBytes() const noexcept { return sizeOfUtf8Bytes(); }
    std::string_view View() const noexcept { return m_text; }
    CXString toCXString() const { return CXString(View()); }

    size_t length() const noexcept;
    bool isEmpty() const noexcept { return m_text.empty(); }
    // Malformed UTF-8 or a lone surrogate became U+FFFD on entry, here or in a text appended to this one.
    bool hasReplacedMalformedText() const noexcept { return m_hasReplacedMalformedText; }
    bool isEmptyOrOnlyWhitespace() const noexcept;

    // 0 if equal; otherwise the sign orders by code point.
    int compare(const CPString& other) const noexcept { return m_text.compare(other.m_text); }
    UINT64 hash() const noexcept;

    [[nodiscard]] CPString toLowerAscii() const;
    [[nodiscard]] CPString trimmed() const;

    void clear() noexcept
    {
        m_text.clear();
        m_hasReplacedMalformedText = false;
    }
    CPString& operator+=(const CPString& text);

    friend bool operator==(const CPString& left, const CPString& right) noexcept { return left.m_text == right.m_text; }
    friend bool operator<(const CPString& left, const CPString& right) noexcept { return left.m_text < right.m_text; }
    friend CPString operator+(CPString left, const CPString& right) { return std::move(left += right); }

private:
    std::string m_text;
    bool m_hasReplacedMalformedText = false;
};

NV_UTILITIES_API std::ostream& operator<<(std::ostream& stream, const CPString& text);
