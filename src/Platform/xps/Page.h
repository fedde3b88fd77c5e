// A page of the object model: the markup that it came with, and the visuals added since. Internal to the platform.
//
// A page of a package holds no markup. It reads its part once to check it and once more to write it, so memory does not
// grow with the content of the pages that are changed. GetVisuals, which a walk over the pages asks of each, fails with
// E_ABORT once a stop signal has come (host/StopSignals.h).
#pragma once

#include "opc/Package.h"
#include "opc/XpsNames.h"
#include "xps/Resources.h"

#include <optional>

namespace Platform::Xps
{

// The package that an object was read from; null for one that was created.
using Origin = std::shared_ptr<const Package>;

class VisualCollection;

class Page final : public PartObject<IXpsOMPage>
{
public:
    Page(PartName name, Origin origin);
    Page(PartName name, std::vector<BYTE> markup, ResourceList needs);
    Page(PartName name, const XPS_SIZE& size, LPCWSTR language);
    ~Page() override;

    HRESULT GetPageDimensions(XPS_SIZE* size) override;
    HRESULT GetVisuals(IXpsOMVisualCollection** visuals) override;
    HRESULT Write(ISequentialStream* stream, BOOL optimizeMarkupSize) override;

    const Origin& ReadFrom() const { return m_origin; }
    bool HasNewVisuals() const;

    // Also adds the resources that the origin does not hold. Only a page that was created blank takes on the dialect.
    std::string Markup(const XpsDialect& dialect, ResourceList& needs) const;

private:
    const XPS_SIZE& Size();
    std::vector<BYTE> OwnMarkup(const XpsDialect& dialect) const;

    Origin m_origin;
    std::vector<BYTE> m_markup; // of a page made from a stream
    ResourceList m_needs;
    std::string m_language;         // of a page that was created blank
    std::optional<XPS_SIZE> m_size; // known once the markup has been checked
    CComPtr<VisualCollection> m_visuals;
};

} // namespace Platform::Xps
