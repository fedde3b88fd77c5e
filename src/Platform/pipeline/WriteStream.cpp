/*
 * Passes each write to a sink under the job's Watch, until Close drops the sink.
 */
#include "pipeline/WriteStream.h"

#include "kernel/CallHook.h"

namespace Platform
{
namespace
{

class WriteStream final : public ComObject<IPrintWriteStream>
{
public:
    WriteStream(JobControl& job, ByteSink sink) : m_job(&job), m_sink(std::move(sink)) {}

    HRESULT WriteBytes(const void* buffer, ULONG size, ULONG* written) override
    {
        RETURN_HR_IF(E_POINTER, (!buffer && size > 0) || !written);
        *written = 0;
        return m_job->Watch([&] {
            // After Close there is no sink, and the write fails inside Watch, like one that the
            // sink itself refuses.
            Check(m_sink ? RunCallHook("WriteBytes") : HRESULT_FROM_WIN32(ERROR_INVALID_STATE));
            // A sink reports failure by throwing, which leaves *written at 0.
            m_sink({static_cast<const BYTE*>(buffer), size});
            *written = size;
            return S_OK;
        });
    }

    void Close() override { m_sink = nullptr; }

private:
    CComPtr<JobControl> m_job;
    ByteSink m_sink;
};

} // namespace

CComPtr<IPrintWriteStream> MakeWriteStream(JobControl& job, ByteSink sink)
{
    return Make<WriteStream>(job, std::move(sink));
}

} // namespace Platform
