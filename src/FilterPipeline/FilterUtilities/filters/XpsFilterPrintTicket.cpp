#include "filters/XpsFilterPrintTicket.h"

#include "filters/PrintTicketManager.h"
#include "printschema/PrintCapabilitiesXmlDocument.h"
#include "printschema/PrintTicketQueryBuilder.h"

#include <algorithm>

using namespace DataModelIds;
using namespace PrintSchema;

namespace
{

constexpr LPCWSTR kFitToNewSizeSetting = L"fit-to-new-size-print-ticket-keyword-api";
constexpr int kDefaultGutter = 32; // 1/96 inch
constexpr PageMediaSize::PageMediaSizeData kNoSize{0, 0};

HRESULT AbsenceAsFalse(HRESULT hr)
{
    return hr == E_ELEMENT_NOT_FOUND ? S_FALSE : hr;
}

std::optional<PageMediaSize::PageMediaSizeData> SizeIn(const AttributeBytesIndexedList* collection)
{
    if (!collection)
    {
        return std::nullopt;
    }
    bool hasWidth = false;
    bool hasHeight = false;
    const Dimension width = collection->GetDimensionValue(FEAT_MEDIA_X_DIMENSION, &hasWidth);
    const Dimension height = collection->GetDimensionValue(FEAT_MEDIA_Y_DIMENSION, &hasHeight);
    if (!hasWidth || !hasHeight)
    {
        return std::nullopt;
    }
    return {{width.GetRoundedValue(Dimension::Micrometre), height.GetRoundedValue(Dimension::Micrometre)}};
}

// The keyword is a name with or without a prefix. Any prefix but the private one stands for the public keywords.
CComPtr<IXMLDOMNode> FindMediaSizeOption(const PrintCapabilitiesXmlDocument& capabilities, const CXString& keyword)
{
    const int prefixLength = keyword.Find(L':') + 1;
    const CComBSTR publicPrefix = capabilities.GetKeywordsNsPrefix();
    const CComBSTR privatePrefix = capabilities.GetUserKeywordsNsPrefix();
    const bool isPrivate = keyword.Left(prefixLength).CompareNoCase(privatePrefix) == 0;

    PrintTicketQueryBuilder query(capabilities.GetFrameworkNsPrefix());
    query.AddFeature(publicPrefix, PageMediaSize::FEATURE);
    query.AddChildOptionName(isPrivate ? privatePrefix : publicPrefix, keyword.Mid(prefixLength).GetString());

    CComPtr<IXMLDOMNode> option;
    capabilities.GetDomDocument()->selectSingleNode(query.GetQuery(), &option);
    return option;
}

bool HasMediaSize(const PrintTicketXmlDocument* ticket)
{
    CComBSTR option;
    return ticket && ticket->GetFeatureOption(ticket->GetKeywordsNsPrefix(), PageMediaSize::FEATURE, &option) == S_OK;
}

} // namespace

// The option becomes the keyword's index, and stays as it is for a keyword that is not in the list.
template <typename Option>
HRESULT XpsFilterPrintTicket::ReadOption(const CComBSTR& prefix, LPCWSTR feature, std::span<const LPCWSTR> keywords,
                                         Option& option) const
{
    CComBSTR name;
    const HRESULT hr = XpsFilterGetFeatureOption(prefix, feature, &name);
    const auto match = std::find(keywords.begin(), keywords.end(), name.View());
    if (SUCCEEDED(hr) && match != keywords.end())
    {
        option = Option(match - keywords.begin());
    }
    return hr;
}

std::optional<XpsFilterPrintTicket::PublicSetting> XpsFilterPrintTicket::ReadPublicSetting(const CXString& name) const
{
    PublicSetting setting;
    const HRESULT hr = m_publicSettings->GetCurrentValueAsStringForNoravPublicDocSettingsFeature(
        name, setting.specified, setting.value);
    return hr == S_OK ? std::optional(std::move(setting)) : std::nullopt;
}

bool XpsFilterPrintTicket::IsSwitchedOn(const CXString& settingName, const CXString& onKeyword, tagFeatureEnum feature,
                                        tagValueEnum onValue) const
{
    if (const std::optional<PublicSetting> setting = ReadPublicSetting(settingName))
    {
        return setting->specified && setting->value == onKeyword;
    }
    bool found = false;
    return GetOptionValueFromAttributeBytes(feature, &found) == onValue && found;
}

bool XpsFilterPrintTicket::AttributesAskForNewSize() const
{
    return GetOptionValueFromAttributeBytes(FEAT_FIT_TO_NEW_SIZE) != VAL_UNSPECIFIED;
}

HRESULT XpsFilterPrintTicket::GetOrientationSetting(PageOrientation::EOrientationOption& orientation) const
{
    orientation = PageOrientation::Portrait;
    return ReadOption(GetKeywordsNsPrefix(), PageOrientation::FEATURE, PageOrientation::OPTIONS, orientation);
}

HRESULT XpsFilterPrintTicket::GetDuplexSetting(JobDuplexAllDocumentsContiguously::EDuplexOption& duplex) const
{
    using namespace JobDuplexAllDocumentsContiguously;
    duplex = OneSided;
    return AbsenceAsFalse(ReadOption(GetKeywordsNsPrefix(), FEATURE, DUPLEX_OPTIONS, duplex));
}

HRESULT XpsFilterPrintTicket::GetJobIdSetting(JobIdentification::EJobIdentificationOption& jobId) const
{
    using namespace JobIdentification;
    jobId = JobIdOff;
    return AbsenceAsFalse(ReadOption(GetUserKeywordsNsPrefix(), FEATURE, JOB_ID_OPTIONS, jobId));
}

bool XpsFilterPrintTicket::IsSidesImagedSpecified() const
{
    const std::optional<PublicSetting> sides = ReadPublicSetting(L"sides");
    return !sides || sides->specified;
}

HRESULT XpsFilterPrintTicket::GetPageScalingSettings(PageScaling::PageScalingData& scaling) const
{
    scaling = {};
    const std::optional<PublicSetting> fit = ReadPublicSetting(kFitToNewSizeSetting);
    if (fit ? fit->specified : AttributesAskForNewSize())
    {
        scaling.scaleOption = PageScaling::FitApplicationMediaSizeToPageMediaSize;
        scaling.fitToNewSize = true;
        scaling.fitToNewSizeValue = VAL_FIT_TO_NEW_SIZE_ON;
    }
    return S_OK;
}

HRESULT XpsFilterPrintTicket::GetBookletSettings(Binding::BindingData& binding) const
{
    const auto inXpsUnits = [this](tagFeatureEnum feature, Dimension::Unit storedUnit, Number otherwise) {
        return IsSpecifiedInAttributeBytes(feature)
                   ? Dimension(GetIntegerValueFromAttributeBytes(feature), storedUnit).GetValue(Dimension::XpsUnit)
                   : otherwise;
    };

    binding = {};
    if (IsSwitchedOn(L"booklet-api", L"booklet-on", FEAT_BOOKLET, VAL_BOOKLET_ON))
    {
        const tagValueEnum edge = GetOptionValueFromAttributeBytes(FEAT_BOOKLET_BINDING_EDGE);
        binding.option = edge == VAL_BOOKLET_BINDING_EDGE_RIGHT ? Binding::BindRight : Binding::BindLeft;
    }
    binding.gutter = inXpsUnits(FEAT_BOOKLET_GUTTER, Dimension::Point, kDefaultGutter).GetIntValue();
    binding.creep = inXpsUnits(FEAT_BOOKLET_CREEP, Dimension::TenthPoint, 0).GetDoubleValue();
    return S_OK;
}

HRESULT XpsFilterPrintTicket::GetNUpSettings(NUp::NUpData& nUp) const
{
    nUp = {};
    HRESULT hr = E_ELEMENT_NOT_FOUND;
    for (int feature = 0; feature < std::ssize(NUp::NUP_FEATURES) && hr == E_ELEMENT_NOT_FOUND; ++feature)
    {
        hr = XpsFilterGetScoredPropertyValue(NUp::NUP_FEATURES[feature], true, NUp::NUP_PROP, &nUp.pagesPerSheet);
        if (SUCCEEDED(hr) && nUp.pagesPerSheet > 1)
        {
            nUp.feature = feature;
        }
        else if (SUCCEEDED(hr))
        {
            hr = E_ELEMENT_NOT_FOUND;
        }
    }

    if (IsSwitchedOn(L"outlines-api", L"outlines-on", FEAT_OUTLINES, VAL_OUTLINES_ON))
    {
        nUp.outlines = VAL_OUTLINES_ON;
    }
    return AbsenceAsFalse(hr);
}

HRESULT XpsFilterPrintTicket::GetPageMediaSizeSettings(PageMediaSize::PageMediaSizeData& size) const
{
    using namespace PageMediaSize;
    size = {};
    RETURN_IF_FAILED(XpsFilterGetScoredPropertyValue(FEATURE, true, MEDIASIZEWIDTH_PROP, &size.width));
    return XpsFilterGetScoredPropertyValue(FEATURE, true, MEDIASIZEHEIGHT_PROP, &size.height);
}

HRESULT XpsFilterPrintTicket::GetOutputPaperSizeSettings(OutputPaperSize::OutputPaperSizeData& size) const
{
    size = {};
    const std::optional<PublicSetting> fit = ReadPublicSetting(kFitToNewSizeSetting);
    Size paper = !fit ? NewSizeFromAttributes() : fit->specified ? NewSizeFromKeyword(fit->value) : kNoSize;

    const bool fitToNewSize = paper.width != 0 && paper.height != 0;
    if (!fitToNewSize)
    {
        GetPageMediaSizeSettings(paper);
    }
    size = {paper.width, paper.height, fitToNewSize};
    return S_OK;
}

XpsFilterPrintTicket::Size XpsFilterPrintTicket::NewSizeFromKeyword(const CXString& keyword) const
{
    CComPtr<IXMLDOMDocument2> dom;
    if (!m_manager || FAILED(m_manager->GetCapabilities(nullptr, &dom)))
    {
        return kNoSize;
    }

    const PrintCapabilitiesXmlDocument capabilities(dom.p);
    Size size = kNoSize;
    if (const CComPtr<IXMLDOMNode> option = FindMediaSizeOption(capabilities, keyword))
    {
        // A custom size takes its width and height from the parameters of a ticket.
        const auto& ticket = m_tickets[HasMediaSize(m_tickets[kJobScope].get()) ? kJobScope : kBaseScope];
        capabilities.GetWidthAndLengthPropertyValues(ticket.get(), option, size.width, size.height);
    }
    return size;
}

XpsFilterPrintTicket::Size XpsFilterPrintTicket::NewSizeFromAttributes() const
{
    if (!AttributesAskForNewSize())
    {
        return kNoSize;
    }
    const AttributeBytesIndexedList* media = GetCollectionFromAttributeBytes(FEAT_MEDIA_COL);
    const std::optional<Size> size = SizeIn(media ? media->GetCollection(FEAT_MEDIA_SIZE_COL) : nullptr);
    return size ? *size
                : SizeIn(GetCollectionFromAttributeBytes(FEAT_FIT_TO_NEW_SIZE_DIMENSIONS_COL)).value_or(kNoSize);
}
