// The ticket view with typed getters for what a rendering filter needs.
//
// Each getter first writes its defaults, then what the snapshot says: in its Print Schema features, in its public
// document settings or, where those are silent, in its attribute bytes.
#pragma once

#include "filters/XpsFilterPrintTicketBase.h"
#include "printschema/PrintSchemaRecords.h"

#include <optional>
#include <span>

class NV_FILTER_UTILITIES_API XpsFilterPrintTicket : public XpsFilterPrintTicketBase
{
public:
    using XpsFilterPrintTicketBase::XpsFilterPrintTicketBase;

    // These two answer E_ELEMENT_NOT_FOUND for an absent feature.
    HRESULT GetOrientationSetting(PrintSchema::PageOrientation::EOrientationOption& orientation) const;
    HRESULT GetPageMediaSizeSettings(PrintSchema::PageMediaSize::PageMediaSizeData& size) const;

    // These answer S_FALSE for an absent feature, and for one page to a sheet.
    HRESULT GetDuplexSetting(PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption& duplex) const;
    HRESULT GetJobIdSetting(PrintSchema::JobIdentification::EJobIdentificationOption& jobId) const;
    HRESULT GetNUpSettings(PrintSchema::NUp::NUpData& nUp) const;

    HRESULT GetPageScalingSettings(PrintSchema::PageScaling::PageScalingData& scaling) const;
    HRESULT GetBookletSettings(PrintSchema::Binding::BindingData& binding) const;
    // The size that the pages are to be fitted to, or else the page media size.
    HRESULT GetOutputPaperSizeSettings(PrintSchema::OutputPaperSize::OutputPaperSizeData& size) const;

    // False only when the public settings say that the sides are not specified.
    bool IsSidesImagedSpecified() const;

private:
    using Size = PrintSchema::PageMediaSize::PageMediaSizeData;

    struct PublicSetting
    {
        bool specified = false;
        CXString value;
    };

    template <typename Option>
    HRESULT ReadOption(const CComBSTR& prefix, LPCWSTR feature, std::span<const LPCWSTR> keywords,
                       Option& option) const;
    std::optional<PublicSetting> ReadPublicSetting(const CXString& name) const;
    bool IsSwitchedOn(const CXString& settingName, const CXString& onKeyword, DataModelIds::tagFeatureEnum feature,
                      DataModelIds::tagValueEnum onValue) const;
    bool AttributesAskForNewSize() const;
    Size NewSizeFromKeyword(const CXString& keyword) const;
    Size NewSizeFromAttributes() const;
};
