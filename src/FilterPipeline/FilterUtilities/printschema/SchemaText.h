// The texts of names and values, as the Print Schema documents write and read them. Internal to the library.
// Everywhere, a null text is an empty one.
#pragma once

#include "com/Bstr.h"

inline bool IsEmpty(LPCWSTR text)
{
    return !text || !*text;
}

namespace SchemaText
{

LPCWSTR OrEmpty(LPCWSTR text);

// A copy to keep or to hand out. Unlike a working string, it fails as CPComException with E_OUTOFMEMORY.
CComBSTR Result(std::wstring_view text);

// The prefix, with its colon, followed by the name.
CComBSTR Qualified(LPCWSTR prefix, LPCWSTR name);

CComBSTR FromInteger(int value);
// A negative value wraps around: -1 is 4294967295.
CComBSTR FromUnsigned(int value);
// With two decimals.
CComBSTR FromReal(float value);

// The number with which the text begins, or 0.
int ToInteger(LPCWSTR text);
float ToReal(LPCWSTR text);

} // namespace SchemaText
