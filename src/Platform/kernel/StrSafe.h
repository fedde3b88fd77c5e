// Bounded printf with the conventions of Windows: "%s" is a text as wide as the format and "%S" one of the other
// width ("%hs" is always narrow, "%ls" always wide), "%ld" takes 32 bits and "%lld" or "%I64d" 64. "%n" is refused.
// The buffer always ends in a terminator and holds as much of the text as fits.
#pragma once

#include "kernel/Errors.h"

#include <cstdarg>

constexpr size_t STRSAFE_MAX_CCH = 0x7FFFFFFF;
constexpr HRESULT STRSAFE_E_INSUFFICIENT_BUFFER = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

NV_PLATFORM_API HRESULT StringCchVPrintfA(LPSTR buffer, size_t capacity, LPCSTR format, va_list arguments) noexcept;
NV_PLATFORM_API HRESULT StringCchVPrintfW(LPWSTR buffer, size_t capacity, LPCWSTR format, va_list arguments) noexcept;
