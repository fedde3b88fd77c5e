// HRESULTs, system error codes and the calling thread's last error. A service's own codes are in its own header.
#pragma once

#include "kernel/Types.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_PRINT_CANCELLED = 63;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_INVALID_LEVEL = 124;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_DISCARDED = 157;
constexpr DWORD ERROR_NOT_LOCKED = 158;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_ARITHMETIC_OVERFLOW = 534;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
constexpr DWORD ERROR_NO_TOKEN = 1008;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;
constexpr DWORD ERROR_NOT_FOUND = 1168;
constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
constexpr DWORD ERROR_INVALID_STATE = 5023;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_PENDING = HRESULT(0x8000000A);
constexpr HRESULT E_BOUNDS = HRESULT(0x8000000B);
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_POINTER = HRESULT(0x80004003);
constexpr HRESULT E_ABORT = HRESULT(0x80004004);
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = HRESULT(0x80070005);
constexpr HRESULT E_HANDLE = HRESULT(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}

constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return HRESULT(error) <= 0 ? HRESULT(error) : HRESULT(0x80070000 | (error & 0xFFFF));
}

constexpr DWORD HRESULT_CODE(HRESULT hr)
{
    return DWORD(hr) & 0xFFFF;
}

constexpr HRESULT E_ELEMENT_NOT_FOUND = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

#define RETURN_IF_FAILED(call)                                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const HRESULT nvFailure = (call); FAILED(nvFailure))                                                       \
        {                                                                                                              \
            return nvFailure;                                                                                          \
        }                                                                                                              \
    } while (false)

#define RETURN_HR_IF(hr, condition)                                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        if (condition)                                                                                                 \
        {                                                                                                              \
            return (hr);                                                                                               \
        }                                                                                                              \
    } while (false)

NV_PLATFORM_API DWORD GetLastError() noexcept;
NV_PLATFORM_API void SetLastError(DWORD error) noexcept;

namespace Platform
{

// The system error code nearest to an errno value.
DWORD ErrorFromErrno(int error) noexcept;

// How a call that answers a BOOL or a handle fails: `return FailWith(ERROR_INVALID_HANDLE, FALSE);`
template <typename Result>
Result FailWith(DWORD error, Result result) noexcept
{
    SetLastError(error);
    return result;
}

} // namespace Platform
