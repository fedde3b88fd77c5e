/*
 * Open flattens the package into a list of steps, and each call of GetXpsPart hands out the next
 * one as a part. The steps point at names inside the input's structure, which is held only weakly,
 * so the input must be locked before a name is followed.
 */
#include "pipeline/XpsProvider.h"

#include "pipeline/PartObjects.h"

namespace Platform
{

void XpsProvider::Open(const std::shared_ptr<XpsInput>& input)
{
    m_input = input;
    m_steps = {{PartKind::Package, nullptr}, {PartKind::Sequence, &input->Structure().sequence}};
    for (const XpsDocumentEntry& document : input->Structure().documents)
    {
        m_steps.push_back({PartKind::Document, &document.name});
        for (const XpsPageEntry& page : document.pages)
        {
            m_steps.push_back({PartKind::Page, &page.name});
        }
    }
}

HRESULT XpsProvider::GetXpsPart(IUnknown** part)
{
    RETURN_HR_IF(E_POINTER, !part);
    *part = nullptr;
    const std::shared_ptr<XpsInput> input = m_input.lock();
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_INVALID_STATE), !input);

    // Becomes true on the call after the last step, not on the one that hands it out. A failed job
    // answers the same null with S_OK, but leaves this false while steps remain.
    m_isDrained = m_next == m_steps.size();
    if (m_isDrained || FAILED(input->Job().Status()))
    {
        return S_OK;
    }
    return input->Job().Watch([&] {
        const Step& step = m_steps[m_next++];
        return ObjectFor(Part::FromInput(input, step.kind, step.name ? *step.name : PartName())).CopyTo(part);
    });
}

} // namespace Platform
