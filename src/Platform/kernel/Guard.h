// Failures inside the platform layer. An implementation throws with Fail or Check, and each of its entry points
// runs under Guard or GuardLastError, so that no exception ever leaves a platform call.
#pragma once

#include "kernel/Errors.h"

#include <stdexcept>
#include <string>

namespace Platform
{

class NV_PLATFORM_API Failure : public std::runtime_error
{
public:
    Failure(HRESULT hr, const std::string& reason) : std::runtime_error(reason), m_code(hr) {}

    HRESULT Code() const noexcept { return m_code; }

private:
    HRESULT m_code;
};

[[noreturn]] inline void Fail(HRESULT hr, const std::string& reason = {})
{
    throw Failure(hr, reason);
}

inline void Check(HRESULT hr)
{
    if (FAILED(hr))
    {
        Fail(hr);
    }
}

// The HRESULT that stands for the exception being handled.
NV_PLATFORM_API HRESULT CaughtHresult() noexcept;

// The system's words for an errno value, in lower case, as a reason reads after a file's name: "too many open files".
NV_PLATFORM_API std::string SystemReason(int error);

template <typename Work>
HRESULT Guard(Work&& work) noexcept
{
    try
    {
        return work();
    }
    catch (...)
    {
        return CaughtHresult();
    }
}

// For calls that fail by answering `failed` and setting the last error.
template <typename Result, typename Work>
Result GuardLastError(Result failed, Work&& work) noexcept
{
    try
    {
        return work();
    }
    catch (...)
    {
        return FailWith(HRESULT_CODE(CaughtHresult()), failed);
    }
}

} // namespace Platform
