/*
 * Turns the filter's calls into calls on the XpsOutput that Stage opened for this run.
 */
#include "pipeline/XpsConsumer.h"

#include "kernel/Unicode.h"
#include "pipeline/PartObjects.h"

namespace Platform
{

HRESULT XpsConsumer::CloseSender()
{
    // Only the consumer's reference goes; Stage still commits the output.
    m_output.reset();
    return S_OK;
}

HRESULT XpsConsumer::GetNewEmptyPart(const wchar_t* uri, REFIID iid, void** part, IPrintWriteStream** stream)
{
    RETURN_HR_IF(E_POINTER, !uri || !part || !stream);
    *part = nullptr;
    *stream = nullptr;
    return Guard([&] {
        const std::shared_ptr<Part> made =
            LockForThisTurn(m_output)->NewPart(KindWithInterface(iid), PartName(ToUtf8(uri)));
        // The stream is opened before the part is handed out, so a failure here leaves both
        // results null.
        const CComPtr<IPrintWriteStream> content = OpenForWriting(made);
        RETURN_IF_FAILED(ObjectFor(made)->QueryInterface(iid, part));
        return content.CopyTo(stream);
    });
}

HRESULT XpsConsumer::Send(IUnknown* part)
{
    return m_job->Watch([&] {
        LockForThisTurn(m_output)->Send(PartOf(part));
        return S_OK;
    });
}

} // namespace Platform
