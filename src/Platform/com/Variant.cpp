/*
 * Manages what a VARIANT owns, a string or an object reference, through clearing, copying and
 * construction. `vt` decides which union member counts, and types that own nothing are copied as
 * plain bits. CComVariant's copy constructor relies on VariantCopy, which itself clears the target
 * through VariantClear.
 */
#include "com/Variant.h"

namespace
{

bool HoldsObject(const VARIANT& variant)
{
    // A null pointer holds no reference, so callers may use punkVal without a further check.
    return (variant.vt == VT_UNKNOWN || variant.vt == VT_DISPATCH) && variant.punkVal;
}

} // namespace

// Overwrites without releasing, so it suits only a variant that owns nothing.
void VariantInit(VARIANT* variant) noexcept
{
    *variant = {};
}

HRESULT VariantClear(VARIANT* variant) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !variant);
    // The variant is emptied first, so code that runs during Release finds it empty rather than
    // half released.
    const VARIANT held = std::exchange(*variant, {});
    if (held.vt == VT_BSTR)
    {
        SysFreeString(held.bstrVal);
    }
    else if (HoldsObject(held))
    {
        held.punkVal->Release();
    }
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !target || !source);
    VARIANT copy = *source;
    if (copy.vt == VT_BSTR && copy.bstrVal)
    {
        // Passing the length keeps null characters inside the string.
        copy.bstrVal = SysAllocStringLen(copy.bstrVal, SysStringLen(copy.bstrVal));
        RETURN_HR_IF(E_OUTOFMEMORY, !copy.bstrVal);
    }
    else if (HoldsObject(copy))
    {
        copy.punkVal->AddRef();
    }
    // Cleared only once the copy is complete, so running out of memory leaves the target as it
    // was, and copying a variant onto itself works.
    VariantClear(target);
    *target = copy;
    return S_OK;
}

CComVariant::CComVariant(CComBSTR text) noexcept : VARIANT{VT_BSTR}
{
    // Takes over the string without copying it.
    bstrVal = text.Detach();
}

CComVariant::CComVariant(bool value) noexcept : VARIANT{VT_BOOL}
{
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(LONG value) noexcept : VARIANT{VT_I4}
{
    lVal = value;
}

CComVariant::CComVariant(ULONG value) noexcept : VARIANT{VT_UI4}
{
    ulVal = value;
}

CComVariant::CComVariant(IUnknown* object) noexcept : VARIANT{VT_UNKNOWN}
{
    punkVal = object;
    if (object)
    {
        object->AddRef();
    }
}

// Starts out empty because VariantCopy clears its target, which must not hold stray bits.
CComVariant::CComVariant(const VARIANT& other) : VARIANT{}
{
    if (const HRESULT hr = VariantCopy(this, &other); FAILED(hr))
    {
        throw CAtlException{hr};
    }
}
