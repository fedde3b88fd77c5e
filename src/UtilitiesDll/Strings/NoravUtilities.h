// Base64, the parts of a path, and lists in text.
#pragma once

#include "Strings/ByteBuffer.h"
#include "Strings/CXString.h"

#include <optional>

namespace NoravUtilities
{

// Without this flag a line ends with CR LF after every 76 characters.
constexpr DWORD kBase64NoLineBreaks = 2;

// The lengths count no terminator and none is written. `length` comes in as the room and goes out as what was used.
// The decoder skips white space, and answers false for text that is not Base64 or too little room.
NV_UTILITIES_API int Base64EncodeGetRequiredLength(int byteCount, DWORD flags);
NV_UTILITIES_API bool Base64Encode(const BYTE* bytes, int byteCount, wchar_t* text, int* length, DWORD flags);
NV_UTILITIES_API int Base64DecodeGetRequiredLength(int textLength);
NV_UTILITIES_API bool Base64Decode(const wchar_t* text, int textLength, BYTE* bytes, int* length);

// The four above in one step, without line breaks.
NV_UTILITIES_API CXString ToBase64(std::span<const BYTE> bytes);
NV_UTILITIES_API std::optional<ByteBuffer> FromBase64(std::wstring_view text);

// What stands before and after the last slash or backslash.
NV_UTILITIES_API CXString getPathFromFileName(const CXString& path);
NV_UTILITIES_API CXString getFileNameFromFullPath(const CXString& path);

NV_UTILITIES_API std::vector<CXString> parseCharacterSeparatedStrings(const CXString& text, wchar_t separator,
                                                                      bool trimPieces, bool dropEmptyPieces);

} // namespace NoravUtilities
