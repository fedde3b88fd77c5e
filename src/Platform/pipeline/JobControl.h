// What all the objects of one job share: its first failure, and the means to shut its filters down.
// Safe on any thread. A failure that is recorded here fails the job, whatever the filter that met it goes on to do.
#pragma once

#include "com/ComObject.h"
#include "host/Pipeline.h"

#include <exception>
#include <memory>
#include <mutex>

namespace Platform
{

constexpr HRESULT kJobCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);

class JobControl final : public ComObject<IPrintPipelineManagerControl>
{
public:
    HRESULT RequestShutdown(HRESULT reason, IImgErrorInfo* errorInfo) override;

    // Like Guard, and what the work throws is recorded.
    template <typename Work>
    HRESULT Watch(Work&& work) noexcept
    {
        try
        {
            return work();
        }
        catch (...)
        {
            const HRESULT failure = CaughtHresult();
            Record(failure, std::current_exception());
            return failure;
        }
    }

    HRESULT Status() const;
    PlatformHost::PipelineResult Describe(const std::filesystem::path& input,
                                          const std::filesystem::path& output) const;

    // Filters refer to this object, so it lets go of each one as it shuts it down.
    void Enlist(IPrintPipelineFilter* filter);
    void ShutDownFilters() noexcept;

private:
    void Record(HRESULT failure, std::exception_ptr cause) noexcept;

    mutable std::mutex m_mutex;
    HRESULT m_status = S_OK;
    std::exception_ptr m_cause;
    std::vector<CComPtr<IPrintPipelineFilter>> m_filters;
};

// A filter may keep the pipeline's objects after its turn; what they stood for is gone by then.
template <typename T>
std::shared_ptr<T> LockForThisTurn(const std::weak_ptr<T>& object)
{
    std::shared_ptr<T> locked = object.lock();
    if (!locked)
    {
        Fail(HRESULT_FROM_WIN32(ERROR_INVALID_STATE));
    }
    return locked;
}

} // namespace Platform
