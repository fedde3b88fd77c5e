#include "Strings/CXString.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "Strings/NoravUtilities.h"
#include "Strings/WhiteSpace.h"
#include "kernel/Runtime.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <ostream>

namespace
{

int PositionOrNone(size_t position)
{
    return position == std::wstring::npos ? -1 : int(position);
}

} // namespace

CXString::CXString(std::wstring_view text) : m_text(Platform::ToUtf16Units(text)) {}

CXString::CXString(std::string_view utf8) : m_text(Platform::FromUtf8(utf8)) {}

size_t CXString::Clamp(int position) const noexcept
{
    return size_t(std::clamp(position, 0, GetLength()));
}

wchar_t* CXString::GetBuffer(int minimumLength)
{
    m_text.resize(size_t(std::max(minimumLength, GetLength())));
    return m_text.data();
}

bool CXString::IsBlank() const noexcept
{
    return TrimWhiteSpace(View()).empty();
}

int CXString::CompareNoCase(const CXString& other) const noexcept
{
    return _wcsicmp(GetString(), other.GetString());
}

int CXString::Find(const CXString& text, int start) const noexcept
{
    return PositionOrNone(m_text.find(text.m_text, Clamp(start)));
}

int CXString::Find(wchar_t character, int start) const noexcept
{
    return PositionOrNone(m_text.find(character, Clamp(start)));
}

CXString CXString::Right(int count) const
{
    return View().substr(m_text.size() - Clamp(count));
}

CXString CXString::Mid(int start, int count) const
{
    return View().substr(Clamp(start), Clamp(count));
}

CXString CXString::SpanExcluding(const CXString& characters) const
{
    return View().substr(0, m_text.find_first_of(characters.m_text));
}

std::vector<CXString> CXString::Tokenize(const CXString& delimiters) const
{
    std::vector<CXString> pieces;
    for (size_t start = 0; (start = m_text.find_first_not_of(delimiters.m_text, start)) != std::wstring::npos;)
    {
        const size_t end = std::min(m_text.find_first_of(delimiters.m_text, start), m_text.size());
        pieces.emplace_back(View().substr(start, end - start));
        start = end;
    }
    return pieces;
}

void CXString::Delete(int start, int count)
{
    m_text.erase(Clamp(start), Clamp(count));
}

int CXString::Replace(const CXString& oldText, const CXString& newText)
{
    std::wstring result;
    size_t copied = 0;
    int count = 0;
    for (size_t found = 0; !oldText.IsEmpty() && (found = m_text.find(oldText.m_text, copied)) != m_text.npos; ++count)
    {
        result.append(m_text, copied, found - copied).append(newText.m_text);
        copied = found + oldText.m_text.size();
    }
    if (count != 0)
    {
        m_text = std::move(result.append(m_text, copied));
    }
    return count;
}

CXString& CXString::Trim()
{
    m_text = std::wstring(TrimWhiteSpace(View()));
    return *this;
}

CXString& CXString::operator+=(const CXString& text)
{
    m_text += text.m_text;
    return *this;
}

CXString& CXString::operator+=(wchar_t character)
{
    Platform::AppendCodePoint(m_text, char32_t(character));
    return *this;
}

void CXString::FormatList(const CXString& format, InternalNoravCP::FormatArguments arguments)
{
    m_text = Platform::FromUtf8(InternalNoravCP::formatList(Platform::ToUtf8(format.m_text).c_str(), arguments));
}

int CXString::GetAsInt() const noexcept
{
    const int value = _wtoi(GetString());
    if (value != INT_MAX)
    {
        return value;
    }
    const unsigned long long large = std::wcstoull(GetString(), nullptr, 10);
    return large <= UINT_MAX ? int(large) : INT_MAX;
}

CXString CXString::Base64EncodeUnicodeString() const
{
    return NoravUtilities::ToBase64(Platform::ToUtf16LeBytes(m_text));
}

CXString CXString::Base64DecodeAsUnicodeString() const
{
    return Platform::FromUtf16LeBytes(NoravUtilities::FromBase64(View()).value_or(ByteBuffer()));
}

std::ostream& operator<<(std::ostream& stream, const CXString& text)
{
    return stream << Platform::ToUtf8(text.View());
}
