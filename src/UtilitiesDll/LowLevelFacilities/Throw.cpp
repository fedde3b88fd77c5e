#include "LowLevelFacilities/Throw.h"

#include "LowLevelFacilities/UtilitiesLibraryHost.h"

using namespace InternalNoravCP;

namespace
{

// `text` stands in for the fixed texts of CATCH_VARIOUS where the caller has one of its own.
HRESULT ReportCaughtException(const DebugContextReference& context, const char* text) noexcept
{
    const auto describe = [text](const char* fixedText) {
        return formatToStdStringPreservingLastError("%s", text ? text : fixedText);
    };
    const auto report = [&](const std::exception& caught, const char* fixedText) {
        CPException::reportAndProcessCaughtException(caught, context, describe(fixedText));
    };

    try
    {
        throw;
    }
    catch (const std::bad_alloc& caught)
    {
        report(caught, "std::bad_alloc exception caught by CATCH_VARIOUS() macro.");
        return E_OUTOFMEMORY;
    }
    catch (const CPComException& caught)
    {
        report(caught, "CPComException exception caught by CATCH_VARIOUS() macro.");
        return caught.GetHresult();
    }
    catch (const CPException& caught)
    {
        report(caught, "CPException exception caught by CATCH_VARIOUS() macro.");
        return E_FAIL;
    }
    catch (const std::exception& caught)
    {
        report(caught, "std::exception exception caught by CATCH_VARIOUS() macro.");
        return E_FAIL;
    }
    catch (...)
    {
        CPException::reportAndProcessUnknownCaughtException(
            context, describe("Unknown exception caught by CATCH_VARIOUS() macro's catch(...)."));
        return E_UNEXPECTED;
    }
}

} // namespace

DebugContextReference InternalNoravCP::prepareThrow(const char* className, const std::string& message, DWORD lastError,
                                                    const SourceSite& site) noexcept
{
    const DebugContextReference context = site.Context().SetFlagBit0();
    if (CPException::allowForExceptionDebug(className, message, lastError, context))
    {
        CPException::SafeDebugBreak();
    }
    return context;
}

void InternalNoravCP::throwComException(const char* file, UINT32 line, const char* signature, HRESULT hr,
                                        const char* format, FormatArguments arguments)
{
    const LastErrorPreserver lastError;
    const SourceSite site(file, line, signature);
    std::string message = formatListPreservingLastError(format, arguments);
    const DebugContextReference context = prepareThrow(CPComException::kClassName, message, lastError.Get(), site);
    throw CPComException(std::move(message), lastError.Get(), context, hr);
}

HRESULT InternalNoravCP::convertCaughtException(const SourceSite& site) noexcept
{
    return ReportCaughtException(site.Context(), nullptr);
}

HRESULT UtilitiesLibraryHost::CatchPossibleComErrorExceptionAndAssertUnreachable(const CPString& context) noexcept
{
    return ReportCaughtException(NV_SOURCE_SITE.Context(), context.utf8Bytes());
}
