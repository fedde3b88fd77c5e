/*
 * Allocates, measures, frees and compares BSTRs, and builds CComBSTR on top of them. A BSTR points
 * one element past the start of its block, where the length is kept, so SysFreeString and
 * SysStringLen accept only pointers that the allocators here returned. Each element holds one
 * UTF-16 unit, even where wchar_t is wider. Allocations meet in AllocateUnits, which answers null
 * on failure; the throwing CComBSTR members turn that into CAtlException.
 */
#include "com/Bstr.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>
#include <unicode/ucol.h>

using namespace Platform;

namespace
{

// The block is the length in bytes of UTF-16, the code units and a terminator.
constexpr UINT kBytesPerUnit = 2;
// Keeps the length in bytes within INT_MAX, so that it fits in the one element before the text.
constexpr size_t kMaxLength = INT_MAX / kBytesPerUnit;

BSTR AllocateUnits(size_t length)
{
    const bool allowed = length <= kMaxLength && SUCCEEDED(RunCallHook("SysAllocString"));
    // A text of 3 units takes 5 elements: the length 6, the units and the terminator. The units
    // themselves are left for the caller to fill.
    OLECHAR* block = allowed ? new (std::nothrow) OLECHAR[length + 2] : nullptr;
    if (!block)
    {
        return nullptr;
    }
    block[0] = OLECHAR(length * kBytesPerUnit);
    block[length + 1] = 0;
    return block + 1;
}

BSTR AllocateCopy(std::wstring_view units)
{
    BSTR text = AllocateUnits(units.size());
    if (text)
    {
        units.copy(text, units.size());
    }
    return text;
}

BSTR Allocate(std::wstring_view text) noexcept
{
    // Characters above 0xFFFF have to be split into surrogate pairs, so one such character gives a
    // BSTR of length 2. Other text is copied as it is.
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return UINT(c) <= 0xFFFF; }))
    {
        return AllocateCopy(text);
    }
    return GuardLastError<BSTR>(nullptr, [&] { return AllocateCopy(ToUtf16Units(text)); });
}

BSTR AllocateOrThrow(std::wstring_view text)
{
    BSTR copy = Allocate(text);
    if (!copy)
    {
        throw CAtlException{E_OUTOFMEMORY};
    }
    return copy;
}

UCollationResult Collate(std::wstring_view left, std::wstring_view right)
{
    // The collator for ICU's root locale is opened once, on first use, and shared by later
    // comparisons.
    static const std::unique_ptr<UCollator, decltype(&ucol_close)> collator(
        [] {
            UErrorCode status = U_ZERO_ERROR;
            return ucol_open("", &status);
        }(),
        ucol_close);
    Check(collator ? S_OK : E_OUTOFMEMORY);

    const std::u16string a(left.begin(), left.end());
    const std::u16string b(right.begin(), right.end());
    return ucol_strcoll(collator.get(), a.data(), int32_t(a.size()), b.data(), int32_t(b.size()));
}

} // namespace

BSTR SysAllocString(const OLECHAR* text) noexcept
{
    return text ? Allocate(text) : nullptr;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) noexcept
{
    if (text)
    {
        return Allocate({text, length});
    }
    // There is nothing to copy from, but the units must not stay uninitialised.
    BSTR zeros = AllocateUnits(length);
    return zeros ? std::wmemset(zeros, 0, length) : nullptr;
}

void SysFreeString(BSTR text) noexcept
{
    if (text)
    {
        delete[](text - 1);
    }
}

UINT SysStringLen(BSTR text) noexcept
{
    return text ? UINT(text[-1]) / kBytesPerUnit : 0;
}

HRESULT VarBstrCmp(BSTR left, BSTR right, LCID /*locale*/, ULONG flags) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, flags != 0);
    // Identical texts, null and empty included, are settled here without the collator.
    const int byCodeUnit = BstrView(left).compare(BstrView(right));
    if (byCodeUnit == 0)
    {
        return VARCMP_EQ;
    }
    return Guard([&] {
        const UCollationResult order = Collate(BstrView(left), BstrView(right));
        // The collator can call different texts equal; the code units then decide, so VARCMP_EQ is
        // left to identical ones. For "a" and "B" the collator gives VARCMP_LT, although the code
        // unit 97 is above 66.
        return (order == UCOL_EQUAL ? byCodeUnit : int(order)) < 0 ? VARCMP_LT : VARCMP_GT;
    });
}

// Null stays null, while an empty text gets a block of its own.
CComBSTR::CComBSTR(const OLECHAR* text) : m_str(text ? AllocateOrThrow(text) : nullptr) {}

CComBSTR::CComBSTR(std::wstring_view text) : m_str(AllocateOrThrow(text)) {}

CComBSTR::CComBSTR(const CComBSTR& other) : m_str(other.m_str ? AllocateOrThrow(other.View()) : nullptr) {}

HRESULT CComBSTR::CopyTo(BSTR* out) const noexcept
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = m_str ? AllocateCopy(View()) : nullptr;
    return m_str && !*out ? E_OUTOFMEMORY : S_OK;
}

CComBSTR& CComBSTR::operator+=(std::wstring_view text)
{
    // The joined text is complete before Attach frees the old one, so text may point into this
    // string, and a failed allocation leaves it unchanged.
    Attach(AllocateOrThrow(std::wstring(View()).append(text)));
    return *this;
}

bool CComBSTR::operator<(const CComBSTR& other) const noexcept
{
    // A failed comparison also gives false.
    return VarBstrCmp(m_str, other.m_str, LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
}
