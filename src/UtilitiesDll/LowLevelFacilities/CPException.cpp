#include "LowLevelFacilities/CPException.h"

#include "LowLevelFacilities/DebugUtilities.h"
#include "LowLevelFacilities/ExecutionContext.h"
#include "LowLevelFacilities/InternalNoravCP.h"
#include "kernel/Debug.h"

#include <cstdlib>
#include <cstring>

using InternalNoravCP::formatToStdString;

namespace
{

std::string Describe(const std::exception* caught)
{
    if (const auto* ours = dynamic_cast<const CPException*>(caught))
    {
        return ours->getExceptionType() + ": " + ours->getLogString();
    }
    return caught ? caught->what() : "unknown exception";
}

void Report(const std::exception* caught, const DebugContextReference& context, const std::string& text) noexcept
{
    const LastErrorPreserver lastError;
    try
    {
        DebugUtilities::reportErrorForLowLevelUtilities(
            formatToStdString("%s [%s]%s", text, Describe(caught), ExecutionContextLifetime::DescribeOpenRecords()),
            formatToStdString("%s (%s:%u)", context.function, context.file, context.line));
    }
    catch (const std::bad_alloc&)
    {
        OutputDebugStringA(text.c_str());
    }
}

} // namespace

CPException::CPException(const char* type, std::string message, DWORD lastError, DebugContextCopy context)
    : m_type(type), m_message(std::move(message)), m_lastError(lastError), m_context(std::move(context))
{}

CPException::~CPException() = default;

std::string CPException::getLogString() const
{
    return formatToStdString("%s (thrown in %s, %s:%u, last error %u)", m_message, m_context.function, m_context.file,
                             m_context.line, m_lastError);
}

bool CPException::allowForExceptionDebug(const char* className, const std::string& /*message*/, DWORD /*lastError*/,
                                         const DebugContextReference& /*context*/) noexcept
{
    const char* wanted = std::getenv("NV_BREAK_ON_THROW");
    return wanted && std::strcmp(wanted, className) == 0;
}

void CPException::SafeDebugBreak() noexcept
{
    if (IsDebuggerPresent())
    {
        DebugBreak();
    }
}

void CPException::reportAndProcessCaughtException(const std::exception& caught, const DebugContextReference& context,
                                                  const std::string& text) noexcept
{
    Report(&caught, context, text);
}

void CPException::reportAndProcessUnknownCaughtException(const DebugContextReference& context,
                                                         const std::string& text) noexcept
{
    Report(nullptr, context, text);
}

CPComException::CPComException(std::string message, DWORD lastError, const DebugContextReference& context, HRESULT hr)
    : CPException(kClassName, std::move(message), lastError, context), m_hresult(hr)
{}

std::string CPComException::getLogString() const
{
    return formatToStdString("%s HRESULT 0x%08X", CPException::getLogString(), m_hresult);
}
