// VARIANTs. One owns its BSTR or its reference to an object; a VT_BYREF pointer is borrowed.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"

constexpr HRESULT DISP_E_TYPEMISMATCH = HRESULT(0x80020005);

// The base of the automation interfaces. Late binding is not offered.
struct NV_PLATFORM_API IDispatch : IUnknown
{};
DECLARE_INTERFACE_ID(IDispatch, IUnknown, "00020400-0000-0000-c000-000000000046");

using VARIANT_BOOL = SHORT;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

using VARTYPE = WORD;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_BYREF = 0x4000;

struct VARIANT
{
    VARTYPE vt;
    union
    {
        void* byref;
        LONG lVal;
        ULONG ulVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
    };
};

NV_PLATFORM_API void VariantInit(VARIANT* variant) noexcept;
NV_PLATFORM_API HRESULT VariantClear(VARIANT* variant) noexcept;
NV_PLATFORM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source) noexcept;

// A VARIANT that clears itself. Construction and assignment throw CAtlException when memory runs out.
class NV_PLATFORM_API CComVariant : public VARIANT
{
public:
    CComVariant() noexcept : VARIANT{} {}
    CComVariant(const OLECHAR* text) : CComVariant(CComBSTR(text)) {}
    CComVariant(CComBSTR text) noexcept;
    CComVariant(bool value) noexcept;
    CComVariant(LONG value) noexcept;
    CComVariant(ULONG value) noexcept;
    CComVariant(IUnknown* object) noexcept;
    CComVariant(const VARIANT& other);
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    ~CComVariant() { VariantClear(this); }

    CComVariant& operator=(CComVariant other) noexcept
    {
        std::swap<VARIANT>(*this, other);
        return *this;
    }

    // Hands the value over to `out`, whose former contents are not looked at.
    void Detach(VARIANT* out) noexcept { *out = std::exchange<VARIANT>(*this, VARIANT{}); }
};
