// Feeds the parts of a package to a filter, in order. Once the job has failed, it has no further part.
#pragma once

#include "pipeline/Part.h"
#include "pipeline/XpsParts.h"

namespace Platform
{

class XpsProvider final : public ComObject<IXpsDocumentProvider>
{
public:
    void Open(const std::shared_ptr<XpsInput>& input);

    // Whether the filter has asked for the part after the last.
    bool IsDrained() const { return m_isDrained; }

    HRESULT GetXpsPart(IUnknown** part) override;

private:
    struct Step
    {
        PartKind kind;
        const PartName* name; // in the input's structure; null for the package
    };

    std::weak_ptr<XpsInput> m_input;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_isDrained = false;
};

} // namespace Platform
