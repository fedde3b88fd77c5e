#include "LowLevelFacilities/InternalNoravCP.h"

#include "LowLevelFacilities/CPException.h"
#include "LowLevelFacilities/DebugUtilities.h"

namespace InternalNoravCP
{
namespace
{

struct FormatFailure
{
    std::string type = "<unknown>";
    std::string details = "<none>";
};

FormatFailure DescribeCaughtException()
{
    try
    {
        throw;
    }
    catch (const CPException& caught)
    {
        return {caught.getExceptionType(), caught.getLogString()};
    }
    catch (const std::bad_alloc&)
    {
        return {typeid(std::bad_alloc).name(), "bad allocation"};
    }
    catch (const std::exception& caught)
    {
        return {typeid(caught).name(), caught.what() ? caught.what() : "<none>"};
    }
    catch (...)
    {
        return {};
    }
}

void Report(FormatBuffer& buffer, const FormatFailure& failure, const std::string& issue)
{
    const std::string report = "Caught " + failure.type + issue + failure.details;
    buffer.appendString(report);
    DebugUtilities::reportErrorForLowLevelUtilities(report, "SafeFormatWorker() Error");
}

} // namespace

void SafeFormatWorker(FormatBuffer& buffer, const char* format, FormatArguments arguments)
{
    const LastErrorPreserver lastError;
    if (!format)
    {
        Report(buffer, {}, ": A null format string was supplied!\n\n");
        return;
    }
    try
    {
        formatWorkerMayThrow(buffer, format, arguments);
    }
    catch (...)
    {
        Report(buffer, DescribeCaughtException(),
               ": Issue with arguments or this format string: '" + std::string(format) + "'.\n\n");
    }
}

std::string formatList(const char* format, FormatArguments arguments)
{
    FormatBuffer buffer;
    SafeFormatWorker(buffer, format, arguments);
    return buffer.str();
}

std::string formatListPreservingLastError(const char* format, FormatArguments arguments) noexcept
{
    const LastErrorPreserver lastError;
    try
    {
        return formatList(format, arguments);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

} // namespace InternalNoravCP
