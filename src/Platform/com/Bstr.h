// BSTRs: wide text that knows its length. A null BSTR is an empty text; a literal is not a BSTR.
#pragma once

#include "kernel/CAtlException.h"
#include "kernel/Errors.h"

#include <string_view>
#include <utility>

using OLECHAR = wchar_t;
using BSTR = OLECHAR*;

NV_PLATFORM_API BSTR SysAllocString(const OLECHAR* text) noexcept;
// A null text gives `length` zeros.
NV_PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length) noexcept;
NV_PLATFORM_API void SysFreeString(BSTR text) noexcept;
NV_PLATFORM_API UINT SysStringLen(BSTR text) noexcept;

constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;

// Orders two texts as a dictionary would, in every locale alike; only identical ones are equal. No flag is offered.
NV_PLATFORM_API HRESULT VarBstrCmp(BSTR left, BSTR right, LCID locale, ULONG flags) noexcept;

inline std::wstring_view BstrView(BSTR text) noexcept
{
    return {text ? text : L"", SysStringLen(text)};
}

inline bool IsEmpty(BSTR text) noexcept
{
    return SysStringLen(text) == 0;
}

// Owns a BSTR. Construction and assignment throw CAtlException when memory runs out.
// `&text` is for out-arguments: it frees what was held.
class NV_PLATFORM_API CComBSTR
{
public:
    CComBSTR() noexcept = default;
    CComBSTR(const OLECHAR* text);
    explicit CComBSTR(std::wstring_view text);
    CComBSTR(const CComBSTR& other);
    CComBSTR(CComBSTR&& other) noexcept : m_str(other.Detach()) {}
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(CComBSTR other) noexcept
    {
        std::swap(m_str, other.m_str);
        return *this;
    }

    operator BSTR() const noexcept { return m_str; }
    std::wstring_view View() const noexcept { return BstrView(m_str); }
    UINT Length() const noexcept { return SysStringLen(m_str); }

    BSTR* operator&() noexcept
    {
        Empty();
        return &m_str;
    }

    void Empty() noexcept { Attach(nullptr); }
    void Attach(BSTR text) noexcept { SysFreeString(std::exchange(m_str, text)); }
    BSTR Detach() noexcept { return std::exchange(m_str, nullptr); }
    HRESULT CopyTo(BSTR* out) const noexcept;

    CComBSTR& operator+=(std::wstring_view text);

    bool operator==(const CComBSTR& other) const noexcept { return View() == other.View(); }
    bool operator==(const OLECHAR* other) const noexcept { return View() == (other ? other : L""); }
    bool operator==(OLECHAR* other) const noexcept { return View() == (other ? other : L""); }
    bool operator<(const CComBSTR& other) const noexcept;

    BSTR m_str = nullptr;
};
