// Takes the parts that a filter sends. A part that cannot be sent fails the job.
#pragma once

#include "pipeline/XpsOutput.h"
#include "pipeline/XpsParts.h"

namespace Platform
{

// All the typed sends lead to one Send, which finds the part behind the interface pointer, so
// SendXpsUnknown takes the same path as the others. Open must be called before the filter starts,
// since sending and making parts both need m_output. That reference is weak: a filter that holds
// on to its consumer does not prolong the output's life.
class XpsConsumer final : public ComObject<IXpsDocumentConsumer>
{
public:
    explicit XpsConsumer(JobControl& job) : m_job(&job) {}

    void Open(const std::shared_ptr<XpsOutput>& output) { m_output = output; }

    HRESULT SendXpsUnknown(IUnknown* part) override { return Send(part); }
    HRESULT SendXpsDocument(IXpsDocument* document) override { return Send(document); }
    HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* sequence) override { return Send(sequence); }
    HRESULT SendFixedDocument(IFixedDocument* document) override { return Send(document); }
    HRESULT SendFixedPage(IFixedPage* page) override { return Send(page); }
    HRESULT CloseSender() override;
    HRESULT GetNewEmptyPart(const wchar_t* uri, REFIID iid, void** part, IPrintWriteStream** stream) override;

private:
    HRESULT Send(IUnknown* part);

    CComPtr<JobControl> m_job;
    std::weak_ptr<XpsOutput> m_output;
};

} // namespace Platform
