// The safe formatter: printf formats, with arguments whose types are known.
//
// "%s" and "%S" print any argument as text. Every other conversion prints as printf does, if it suits the argument;
// the argument's own width counts, so "%ld" prints 32 bits. Numbers ignore the process's locale. '*' is refused.
// No failure reaches the caller: the text ends with a report instead, which also goes to the error reporter.
// The thread's last error is left as it was.
#pragma once

#include "LowLevelFacilities/FormatArgument.h"
#include "LowLevelFacilities/FormatStringBuffer.h"
#include "LowLevelFacilities/LastErrorPreserver.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"

#include <array>

namespace InternalNoravCP
{

// Throws what SafeFormatWorker reports.
NV_UTILITIES_API void formatWorkerMayThrow(FormatBuffer& buffer, const char* format, FormatArguments arguments);

NV_UTILITIES_API void SafeFormatWorker(FormatBuffer& buffer, const char* format, FormatArguments arguments);
NV_UTILITIES_API std::string formatList(const char* format, FormatArguments arguments);
// Answers an empty text when memory runs out.
NV_UTILITIES_API std::string formatListPreservingLastError(const char* format, FormatArguments arguments) noexcept;

template <typename... Arguments>
using FormatArgumentArray = std::array<FormatArgument, sizeof...(Arguments)>;

template <typename... Arguments>
void SafeFormatWorker(FormatBuffer& buffer, const char* format, const Arguments&... arguments)
{
    SafeFormatWorker(buffer, format, FormatArguments(FormatArgumentArray<Arguments...>{arguments...}));
}

template <typename... Arguments>
std::string formatToStdString(const char* format, const Arguments&... arguments)
{
    return formatList(format, FormatArguments(FormatArgumentArray<Arguments...>{arguments...}));
}

template <typename... Arguments>
std::string formatToStdStringPreservingLastError(const char* format, const Arguments&... arguments) noexcept
{
    return formatListPreservingLastError(format, FormatArguments(FormatArgumentArray<Arguments...>{arguments...}));
}

template <typename... Arguments>
CPString formatToCPString(const char* format, const Arguments&... arguments)
{
    return CPString(formatToStdString(format, arguments...));
}

template <typename... Arguments>
CXString formatToCXString(const char* format, const Arguments&... arguments)
{
    return CXString(formatToStdString(format, arguments...).c_str());
}

} // namespace InternalNoravCP

using InternalNoravCP::SafeFormatWorker;
