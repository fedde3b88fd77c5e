#include "foundation/Diagnostics.h"

#include "LowLevelFacilities/FindRow.h"
#include "kernel/Debug.h"
#include "kernel/Guid.h"
#include "kernel/StrSafe.h"

#include <memory>

namespace
{

constexpr struct
{
    Gdiplus::Status value;
    HRESULT hr;
} kGdiStatuses[] = {
    {Gdiplus::Ok, S_OK},
    {Gdiplus::InvalidParameter, E_INVALIDARG},
    {Gdiplus::OutOfMemory, E_OUTOFMEMORY},
    {Gdiplus::ObjectBusy, E_PENDING},
    {Gdiplus::InsufficientBuffer, E_OUTOFMEMORY},
    {Gdiplus::NotImplemented, E_NOTIMPL},
    {Gdiplus::FileNotFound, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    {Gdiplus::AccessDenied, E_ACCESSDENIED},
};

template <typename Char>
int WriteDebugMessage(ULONG size, const Char* format, va_list arguments, auto print, auto output)
{
    if (!format || size == 0)
    {
        return FALSE;
    }
    if (size >= STRSAFE_MAX_CCH)
    {
        constexpr Char kEmpty[1] = {};
        output(kEmpty);
        return FALSE;
    }
    const auto text = std::make_unique_for_overwrite<Char[]>(size + 1);
    const HRESULT hr = print(text.get(), size + 1, format, arguments);
    output(text.get());
    return SUCCEEDED(hr);
}

} // namespace

int RealDebugMessage(ULONG size, const char* format, va_list arguments)
{
    return WriteDebugMessage(size, format, arguments, StringCchVPrintfA, OutputDebugStringA);
}

int RealDebugMessageW(ULONG size, const wchar_t* format, va_list arguments)
{
    return WriteDebugMessage(size, format, arguments, StringCchVPrintfW, OutputDebugStringW);
}

int DbgPrint(const char* /*format*/, ...)
{
    return 0;
}

void TraceMessage(int /*level*/, const char* /*format*/, ...) {}

void TraceFailedHRESULT(HRESULT hr, const char* file, int line, const wchar_t* text)
{
    TraceMessage(0, "Failed HRESULT (0x%x) at %s:%d (%S)", hr, file, line, text);
}

HRESULT GetLastErrorAsHResult()
{
    return HRESULT_FROM_WIN32(GetLastError());
}

HRESULT GetGDIStatusErrorAsHResult(Gdiplus::Status status)
{
    if (const auto* row = FindRow(kGdiStatuses, status))
    {
        return row->hr;
    }
    return status == Gdiplus::Win32Error ? GetLastErrorAsHResult() : E_FAIL;
}

CXString XGenerateRandomGuidAsString()
{
    GUID guid;
    wchar_t braced[64];
    if (FAILED(CoCreateGuid(&guid)) || !StringFromGUID2(guid, braced, int(std::size(braced))))
    {
        return {};
    }
    CXString text = CComBSTR(braced);
    text.Replace(L"{", L"");
    text.Replace(L"}", L"");
    return text;
}

BOOL DllMain_impl(HMODULE module, DWORD reason)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
