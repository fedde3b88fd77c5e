#include "Strings/NoravUtilities.h"

#include "Strings/WhiteSpace.h"

#include <algorithm>

namespace NoravUtilities
{
namespace
{

constexpr std::wstring_view kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kBytesPerLine = 57;
constexpr std::wstring_view kLineBreak = L"\r\n";
constexpr const wchar_t* kPathSeparators = L"/\\";

// One to three bytes as four characters.
wchar_t* EncodeGroup(const BYTE* bytes, int count, wchar_t* text)
{
    DWORD bits = 0;
    for (int i = 0; i < count; ++i)
    {
        bits |= DWORD{bytes[i]} << (16 - 8 * i);
    }
    for (int i = 0; i < 4; ++i)
    {
        *text++ = i <= count ? kAlphabet[bits >> (18 - 6 * i) & 0x3F] : L'=';
    }
    return text;
}

} // namespace

int Base64EncodeGetRequiredLength(int byteCount, DWORD flags)
{
    const int lineBreaks = flags & kBase64NoLineBreaks || byteCount == 0 ? 0 : (byteCount - 1) / kBytesPerLine;
    return (byteCount + 2) / 3 * 4 + lineBreaks * int(kLineBreak.size());
}

bool Base64Encode(const BYTE* bytes, int byteCount, wchar_t* text, int* length, DWORD flags)
{
    if (byteCount < 0 || *length < Base64EncodeGetRequiredLength(byteCount, flags))
    {
        return false;
    }
    wchar_t* next = text;
    for (int done = 0; done < byteCount; done += 3)
    {
        if (done != 0 && done % kBytesPerLine == 0 && !(flags & kBase64NoLineBreaks))
        {
            next = std::copy(kLineBreak.begin(), kLineBreak.end(), next);
        }
        next = EncodeGroup(bytes + done, std::min(3, byteCount - done), next);
    }
    *length = int(next - text);
    return true;
}

int Base64DecodeGetRequiredLength(int textLength)
{
    return (textLength / 4 + 1) * 3;
}

bool Base64Decode(const wchar_t* text, int textLength, BYTE* bytes, int* length)
{
    const int room = std::exchange(*length, 0);
    int count = 0;
    int digits = 0;
    int padding = 0;
    DWORD bits = 0;
    for (const wchar_t c : std::wstring_view(text, size_t(textLength)))
    {
        const size_t value = kAlphabet.find(c);
        if (value == kAlphabet.npos && (c == L'=' || TrimWhiteSpace(std::wstring_view(&c, 1)).empty()))
        {
            padding += c == L'=';
            continue;
        }
        const int place = digits++ % 4;
        if (value == kAlphabet.npos || padding != 0 || (place != 0 && count == room))
        {
            return false;
        }
        bits = bits << 6 | DWORD(value);
        if (place != 0)
        {
            bytes[count++] = BYTE(bits >> (6 - 2 * place));
        }
    }
    if (digits % 4 == 1 || (padding != 0 && padding != (4 - digits % 4) % 4))
    {
        return false;
    }
    *length = count;
    return true;
}

CXString ToBase64(std::span<const BYTE> bytes)
{
    CXString text;
    int length = Base64EncodeGetRequiredLength(int(bytes.size()), kBase64NoLineBreaks);
    Base64Encode(bytes.data(), int(bytes.size()), text.GetBuffer(length), &length, kBase64NoLineBreaks);
    return text;
}

std::optional<ByteBuffer> FromBase64(std::wstring_view text)
{
    int length = Base64DecodeGetRequiredLength(int(text.size()));
    ByteBuffer bytes(static_cast<size_t>(length));
    if (!Base64Decode(text.data(), int(text.size()), bytes.data(), &length))
    {
        return std::nullopt;
    }
    bytes.resize(size_t(length));
    return bytes;
}

CXString getPathFromFileName(const CXString& path)
{
    const size_t separator = path.View().find_last_of(kPathSeparators);
    return separator == std::wstring_view::npos ? CXString() : path.Left(int(separator));
}

CXString getFileNameFromFullPath(const CXString& path)
{
    const size_t separator = path.View().find_last_of(kPathSeparators);
    return separator == std::wstring_view::npos ? path : path.Mid(int(separator) + 1);
}

std::vector<CXString> parseCharacterSeparatedStrings(const CXString& text, wchar_t separator, bool trimPieces,
                                                     bool dropEmptyPieces)
{
    std::vector<CXString> pieces;
    const std::wstring_view all = text.View();
    for (size_t start = 0; start <= all.size();)
    {
        const size_t end = std::min(all.find(separator, start), all.size());
        const std::wstring_view raw = all.substr(start, end - start);
        const std::wstring_view piece = trimPieces ? TrimWhiteSpace(raw) : raw;
        if (!piece.empty() || !dropEmptyPieces)
        {
            pieces.emplace_back(piece);
        }
        start = end + 1;
    }
    return pieces;
}

} // namespace NoravUtilities
