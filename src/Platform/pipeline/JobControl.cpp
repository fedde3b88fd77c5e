/*
 * Keeps the outcome of a job and the filters that must be shut down with it. The first failure
 * that Record gets is final, and Status and Describe report it. One mutex guards the status, its
 * cause and the filter list.
 */
#include "pipeline/JobControl.h"

#include "opc/PackageError.h"

#include <cstdio>

namespace Platform
{
namespace
{

PlatformHost::PipelineResult ResultFor(HRESULT status, const std::filesystem::path& input)
{
    if (status == kJobCancelled)
    {
        return {status, input, "the job was cancelled"};
    }
    if (status == E_OUTOFMEMORY)
    {
        return {status, input, "out of memory"};
    }
    // The sizeof counts the closing NUL, and %08X fills exactly the eight zeros.
    char text[sizeof "a filter failed with 0x00000000"];
    std::snprintf(text, sizeof text, "a filter failed with 0x%08X", DWORD(status));
    return {status, input, text, true};
}

} // namespace

HRESULT JobControl::RequestShutdown(HRESULT reason, IImgErrorInfo* errorInfo)
{
    RETURN_HR_IF(E_INVALIDARG, errorInfo);

    // A reason that is no failure becomes a cancellation, since Record needs a failing status. It
    // is recorded first, so failures that the shutdown sets off cannot replace it.
    Record(FAILED(reason) ? reason : kJobCancelled, nullptr);
    ShutDownFilters();
    return S_OK;
}

HRESULT JobControl::Status() const
{
    const std::scoped_lock lock(m_mutex);
    return m_status;
}

PlatformHost::PipelineResult JobControl::Describe(const std::filesystem::path& input,
                                                  const std::filesystem::path& output) const
{
    const std::scoped_lock lock(m_mutex);
    try
    {
        // Without a cause the bare status is thrown, which ends in the general handler.
        std::rethrow_exception(m_cause ? m_cause : std::make_exception_ptr(m_status));
    }
    catch (const PackageError& error)
    {
        return {m_status, error.Where() == PackageError::Side::Reading ? input : output, error.what()};
    }
    catch (...)
    {
        return ResultFor(m_status, input);
    }
}

void JobControl::Enlist(IPrintPipelineFilter* filter)
{
    const std::scoped_lock lock(m_mutex);
    m_filters.emplace_back(filter);
}

void JobControl::ShutDownFilters() noexcept
{
    std::vector<CComPtr<IPrintPipelineFilter>> filters;
    {
        const std::scoped_lock lock(m_mutex);
        // The filters are called outside the lock, so they may call back into this object, and a
        // second shutdown finds an empty list.
        filters.swap(m_filters);
    }
    for (const CComPtr<IPrintPipelineFilter>& filter : filters)
    {
        filter->ShutdownOperation();
    }
}

void JobControl::Record(HRESULT failure, std::exception_ptr cause) noexcept
{
    const std::scoped_lock lock(m_mutex);
    if (SUCCEEDED(m_status))
    {
        m_status = failure;
        m_cause = std::move(cause);
    }
}

} // namespace Platform
