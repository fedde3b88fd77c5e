// A printer's store of typed values: it has one for the driver, one for the queue and one for the user.
// Names are compared exactly. A read answers E_ELEMENT_NOT_FOUND for a missing name and DISP_E_TYPEMISMATCH for a
// value of another type, and then leaves its out-arguments alone. A write replaces a value of any type.
#pragma once

#include "com/Stream.h"
#include "com/Variant.h"

struct NV_PLATFORM_API IPrinterPropertyBag : IDispatch
{
    virtual HRESULT GetBool(BSTR name, BOOL* value) = 0;
    virtual HRESULT SetBool(BSTR name, BOOL value) = 0;
    virtual HRESULT GetInt32(BSTR name, LONG* value) = 0;
    virtual HRESULT SetInt32(BSTR name, LONG value) = 0;
    virtual HRESULT GetString(BSTR name, BSTR* value) = 0;
    virtual HRESULT SetString(BSTR name, BSTR value) = 0;
    // The caller frees the bytes with CoTaskMemFree.
    virtual HRESULT GetBytes(BSTR name, DWORD* count, BYTE** bytes) = 0;
    virtual HRESULT SetBytes(BSTR name, DWORD count, const BYTE* bytes) = 0;
    virtual HRESULT GetReadStream(BSTR name, IStream** stream) = 0;
    // The stream starts with the old content, at position 0. What is written to it is the value at once.
    virtual HRESULT GetWriteStream(BSTR name, IStream** stream) = 0;
};
DECLARE_INTERFACE_ID(IPrinterPropertyBag, IDispatch, "fea77364-df95-4a23-a905-019b79a8e481");
