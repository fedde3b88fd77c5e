// How a failure is thrown, and how it becomes an HRESULT again where a COM caller is reached.
//
//     THROW_HR_IF(E_INVALIDARG, IsEmpty(name));
//     THROW_IF_FAILED(node->get_text(&text), "Cannot read %s.", name);
//     THROW_CP(CPExceptionUnknownKeyRequest, "No key %s", key);
//
//     HRESULT hr = S_OK;
//     try
//     {
//         Work();
//     }
//     CATCH_VARIOUS(hr)
//     return hr;
//
// A message is a format with its arguments. Outside text is always an argument, never the format.
// The code that catches finds the thread's last error as it was at the failure.
#pragma once

#include "LowLevelFacilities/CPException.h"
#include "LowLevelFacilities/InternalNoravCP.h"

namespace InternalNoravCP
{

// Asks the debugger hook, and answers the context that the exception is to carry.
NV_UTILITIES_API DebugContextReference prepareThrow(const char* className, const std::string& message, DWORD lastError,
                                                    const SourceSite& site) noexcept;

template <typename Exception, typename... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void throwException(const SourceSite& site, const char* format,
                                                           const Arguments&... arguments)
{
    const LastErrorPreserver lastError;
    std::string message = formatToStdStringPreservingLastError(format, arguments...);
    const DebugContextReference context = prepareThrow(Exception::kClassName, message, lastError.Get(), site);
    throw Exception(std::move(message), lastError.Get(), context);
}

[[noreturn, gnu::cold]] NV_UTILITIES_API void throwComException(const char* file, UINT32 line, const char* signature,
                                                                HRESULT hr, const char* format = "CPComException: ",
                                                                FormatArguments arguments = {});

template <typename... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void throwComException(const char* file, UINT32 line, const char* signature,
                                                              HRESULT hr, const char* format, const auto& first,
                                                              const Arguments&... others)
{
    const FormatArgument list[] = {first, others...};
    throwComException(file, line, signature, hr, format, FormatArguments(list));
}

// Called inside `catch (...)`: reports the exception once and answers the HRESULT that stands for it.
NV_UTILITIES_API HRESULT convertCaughtException(const SourceSite& site) noexcept;

} // namespace InternalNoravCP

#define THROW_HR(hr, ...)                                                                                              \
    InternalNoravCP::throwComException(__FILE_NAME__, __LINE__, __PRETTY_FUNCTION__, (hr)__VA_OPT__(, ) __VA_ARGS__)

#define THROW_HR_IF(hr, condition, ...)                                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        if (condition)                                                                                                 \
        {                                                                                                              \
            THROW_HR(hr, __VA_ARGS__);                                                                                 \
        }                                                                                                              \
    } while (false)

#define THROW_IF_FAILED(call, ...)                                                                                     \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const HRESULT nvFailure = (call); FAILED(nvFailure))                                                       \
        {                                                                                                              \
            THROW_HR(nvFailure, __VA_ARGS__);                                                                          \
        }                                                                                                              \
    } while (false)

#define THROW_CP(Exception, ...) InternalNoravCP::throwException<Exception>(NV_SOURCE_SITE, __VA_ARGS__)

// Ends a try block. Without an argument, the exception is only reported.
#define CATCH_VARIOUS(...)                                                                                             \
    catch (...)                                                                                                        \
    {                                                                                                                  \
        __VA_OPT__(__VA_ARGS__ =) InternalNoravCP::convertCaughtException(NV_SOURCE_SITE);                             \
    }
