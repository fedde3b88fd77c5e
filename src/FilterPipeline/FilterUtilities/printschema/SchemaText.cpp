/*
 * Turns names and numbers into BSTRs for a schema document and reads numbers back from text.
 */
#include "printschema/SchemaText.h"

#include "LowLevelFacilities/Throw.h"
#include "Numbers/Number.h"
#include "Strings/CXString.h"
#include "kernel/Runtime.h"

#include <string>

namespace SchemaText
{

LPCWSTR OrEmpty(LPCWSTR text)
{
    return text ? text : L"";
}

CComBSTR Result(std::wstring_view text)
{
    CComBSTR result;
    // The length is passed along, so the view needs no terminator. An empty view still gives an
    // allocated string, so null here means failure alone.
    result.Attach(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    THROW_HR_IF(E_OUTOFMEMORY, !result);
    return result;
}

CComBSTR Qualified(LPCWSTR prefix, LPCWSTR name)
{
    return CComBSTR(std::wstring(OrEmpty(prefix)) + OrEmpty(name));
}

CComBSTR FromInteger(int value)
{
    return CComBSTR(std::to_wstring(value));
}

CComBSTR FromUnsigned(int value)
{
    return CComBSTR(std::to_wstring(static_cast<unsigned>(value)));
}

CComBSTR FromReal(float value)
{
    CXString text;
    text.Format(L"%.2f", static_cast<double>(value));
    return text.ToBstr();
}

int ToInteger(LPCWSTR text)
{
    // Parsing stops at the first character that cannot continue the number: "12pt" gives 12.
    return _wtoi(OrEmpty(text));
}

float ToReal(LPCWSTR text)
{
    return static_cast<float>(Number(text, false).GetDoubleValue());
}

} // namespace SchemaText
