// The platform's basic types, with the widths that they have on Windows, and this layer's export macro.
// One wchar_t holds one UTF-16 code unit, although it is 32 bits wide here.
#pragma once

#include <cstddef>
#include <cstdint>

#define NV_PLATFORM_API __attribute__((visibility("default")))

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT32 = std::int32_t;
using UINT16 = std::uint16_t;
using UINT32 = std::uint32_t;
using UINT64 = std::uint64_t;
using SIZE_T = std::size_t;
using ULONG_PTR = std::uintptr_t;
using FLOAT = float;
using BOOL = int;
using HRESULT = std::int32_t;
using LCID = DWORD;

using WCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;

using HANDLE = void*;
using HGLOBAL = void*;
using HMODULE = void*;
using HWND = void*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

struct LARGE_INTEGER
{
    LONGLONG QuadPart;
};

struct ULARGE_INTEGER
{
    ULONGLONG QuadPart;
};

// Hundreds of nanoseconds since 1601-01-01.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 is Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
