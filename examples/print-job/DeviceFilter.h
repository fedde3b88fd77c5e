// The example's second filter. It writes what a device gets around the pages: the PJL header and, for a PostScript
// device, the setup, each page's media commands with a showpage, and the trailer. The library gives those texts, and
// the filter frames them as a job. It renders no page content.
#pragma once

#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "filters/XpsInStreamOutFilterBase.h"
#include "pdl/PostScriptPageLevelPDLHelper.h"
#include "print-job/Families.h"

#include <optional>

class DeviceFilter final : public XpsInStreamOutFilterBase
{
public:
    explicit DeviceFilter(const Family& family) : m_family(family) {}

    bool HasBadProductData() const { return m_hasBadProductData; }

private:
    HRESULT OnInitializeFilter() override;
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
    HRESULT OnFixedDocument(IFixedDocument* document) override;
    HRESULT OnFixedPage(IFixedPage* page) override;
    HRESULT OnFinalize() override;

    HRESULT GenerateJobInstructions(CXString& pjlHeader, CXString& setup, CXString& trailer);
    HRESULT Write(const CXString& text);

    template <typename Part>
    HRESULT MergeTicket(Part* part);

    Family m_family;
    std::optional<NativeXmlConfigurationFeatureSet> m_configuration;
    PostScriptPageLevelPDLHelper m_pageCommands;
    bool m_hasBadProductData = false;
    CXString m_endOfJob;
};
