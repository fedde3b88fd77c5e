// The wide string of the driver's interfaces: UTF-16, one code unit in each wchar_t. Positions count code units,
// and a position or count outside the text is brought inside it. Narrow text is UTF-8; a null pointer is empty text.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "LowLevelFacilities/FormatArgument.h"
#include "com/Bstr.h"

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class NV_UTILITIES_API CXString
{
public:
    CXString() = default;
    CXString(const wchar_t* text) : CXString(std::wstring_view(text ? text : L"")) {}
    CXString(const wchar_t* text, size_t length) : CXString(std::wstring_view(text, length)) {}
    CXString(const std::wstring& text) : CXString(std::wstring_view(text)) {}
    CXString(const CComBSTR& text) : m_text(text.View()) {}
    CXString(std::wstring_view text);
    CXString(const char* utf8) : CXString(std::string_view(utf8 ? utf8 : "")) {}
    explicit CXString(std::string_view utf8);

    const wchar_t* GetString() const noexcept { return m_text.c_str(); }
    std::wstring_view View() const noexcept { return m_text; }
    CComBSTR ToBstr() const { return CComBSTR(View()); }
    // The characters, after growing the text with zeros to `minimumLength`; -1 leaves it as it is.
    wchar_t* GetBuffer(int minimumLength = -1);

    int GetLength() const noexcept { return int(m_text.size()); }
    bool IsEmpty() const noexcept { return m_text.empty(); }
    // Empty, or only white space.
    bool IsBlank() const noexcept;
    wchar_t operator[](int position) const { return m_text.at(size_t(position)); }

    // 0 if equal; otherwise the sign orders by code unit.
    int Compare(const CXString& other) const noexcept { return m_text.compare(other.m_text); }
    // Ignores the case of ASCII letters.
    int CompareNoCase(const CXString& other) const noexcept;

    // The position, or -1.
    int Find(const CXString& text, int start = 0) const noexcept;
    int Find(wchar_t character, int start = 0) const noexcept;

    CXString Left(int count) const { return Mid(0, count); }
    CXString Right(int count) const;
    CXString Mid(int start) const { return Mid(start, GetLength()); }
    CXString Mid(int start, int count) const;
    // The text before the first of these characters.
    CXString SpanExcluding(const CXString& characters) const;
    // The pieces between the delimiters, without the empty ones.
    std::vector<CXString> Tokenize(const CXString& delimiters) const;

    void Empty() noexcept { m_text.clear(); }
    void Delete(int start, int count = 1);
    // Replaces every occurrence and answers their number.
    int Replace(const CXString& oldText, const CXString& newText);
    CXString& Trim();
    CXString& operator+=(const CXString& text);
    CXString& operator+=(wchar_t character);

    // Becomes the text that the safe formatter gives. An argument may be this string itself.
    template <typename... Arguments>
    void Format(const CXString& format, const Arguments&... arguments)
    {
        const std::array<InternalNoravCP::FormatArgument, sizeof...(Arguments)> list{arguments...};
        FormatList(format, InternalNoravCP::FormatArguments(list));
    }

    // The leading number; 0 without one. Up to 4294967295 it is read as the 32 bits of an int, since negative
    // settings are stored with "%u". Beyond that range it saturates.
    int GetAsInt() const noexcept;

    // Between a text and the Base64 of its UTF-16LE bytes. What is not Base64 decodes to empty text.
    CXString Base64EncodeUnicodeString() const;
    CXString Base64DecodeAsUnicodeString() const;

    friend bool operator==(const CXString& left, const CXString& right) noexcept { return left.m_text == right.m_text; }
    friend bool operator<(const CXString& left, const CXString& right) noexcept { return left.m_text < right.m_text; }
    friend CXString operator+(CXString left, const CXString& right) { return std::move(left += right); }

private:
    size_t Clamp(int position) const noexcept;
    void FormatList(const CXString& format, InternalNoravCP::FormatArguments arguments);

    std::wstring m_text;
};

// Writes the text in UTF-8.
NV_UTILITIES_API std::ostream& operator<<(std::ostream& stream, const CXString& text);
