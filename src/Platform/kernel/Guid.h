// GUIDs: the type, compile-time literals, new ones and their text.
#pragma once

#include "kernel/Types.h"

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};

constexpr HRESULT CO_E_CLASSSTRING = HRESULT(0x800401F3);

// From the 36 characters of "00000000-0000-0000-c000-000000000046".
constexpr GUID MakeGuid(const char (&text)[37])
{
    const char* next = text;
    const auto read = [&next](int digits) {
        DWORD value = 0;
        for (next += *next == '-'; digits > 0; --digits, ++next)
        {
            value = value * 16 + DWORD(*next <= '9' ? *next - '0' : (*next | 0x20) - 'a' + 10);
        }
        return value;
    };
    GUID guid{read(8), WORD(read(4)), WORD(read(4)), {}};
    for (BYTE& byte : guid.Data4)
    {
        byte = BYTE(read(2));
    }
    return guid;
}

NV_PLATFORM_API HRESULT CoCreateGuid(GUID* guid) noexcept;
// Writes the upper-case form in braces. Answers the characters written with the terminator, or 0 if they do not fit.
NV_PLATFORM_API int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity) noexcept;
// Reads the form in braces, in either case; anything else answers CO_E_CLASSSTRING.
NV_PLATFORM_API HRESULT CLSIDFromString(LPCWSTR text, CLSID* guid) noexcept;
