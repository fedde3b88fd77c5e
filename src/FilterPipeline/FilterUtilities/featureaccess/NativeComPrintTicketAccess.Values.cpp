// Reading and editing the ticket.

#include "featureaccess/NativeComPrintTicketAccess.h"

#include "LowLevelFacilities/Throw.h"
#include "featureaccess/PageMediaSizePtPcHelper.h"
#include "printschema/DomNodes.h"
#include "printschema/SchemaText.h"

#include <algorithm>

using namespace PrintSchema;

namespace
{

// The first of the options or media sizes that has this name, or null.
template <typename Tuple>
const Tuple* FindByName(const std::vector<Tuple>& offered, const CXString& name)
{
    const auto found =
        std::find_if(offered.begin(), offered.end(), [&](const Tuple& tuple) { return std::get<0>(tuple) == name; });
    return found == offered.end() ? nullptr : &*found;
}

} // namespace

void NativeComPrintTicketAccess::GetCurrentValueOptionFeature(const CXString& name, CXString& option) const
{
    CXString selected;
    if (const PrintTicketFeatureInformation* feature = GetFeatureInformation(name))
    {
        Attempt([&] { selected = GetSelectedOption(*feature); });
    }
    option = selected;
}

CXString NativeComPrintTicketAccess::GetSelectedOption(const PrintTicketFeatureInformation& feature) const
{
    const CXString name = feature.featureName;
    if (name == JobPasscode::FEATURE && LacksKeywordsV11For(feature))
    {
        return JobPasscode::Off;
    }

    CComBSTR optionName;
    m_printTicket.GetFeatureOption(PrefixOf(feature), feature.featureName, &optionName);
    if (!IsEmpty(optionName))
    {
        return optionName;
    }

    CComPtr<IXMLDOMNode> element;
    m_printTicket.GetFeatureNodeIfExists(PrefixOf(feature), feature.featureName, &element);
    return element ? GetFirstScoredValue(element) : CXString();
}

// What tells nameless options apart, such as the pages per sheet of an N-up option.
CXString NativeComPrintTicketAccess::GetFirstScoredValue(IXMLDOMNode* feature) const
{
    for (IXMLDOMNode* option : DomNodes::ChildrenNamed(feature, OPTION_ELEMENT_NAME))
    {
        for (IXMLDOMNode* property : DomNodes::ChildrenNamed(option, SCORED_PROP_ELEMENT_NAME))
        {
            if (CXString value = GetValueWithoutNamespace(GetNodeValue(property)); !value.IsEmpty())
            {
                return value;
            }
        }
    }
    return {};
}

void NativeComPrintTicketAccess::GetCurrentValueMediaSizeFeature(const CXString& name, CXString& option,
                                                                 Dimension& height, Dimension& width) const
{
    const CComBSTR feature = name.ToBstr();
    option.Empty();
    height.SetValue(0, Dimension::Micrometre);
    width.SetValue(0, Dimension::Micrometre);

    Attempt([&] {
        CComBSTR selected;
        int across = 0;
        int down = 0;
        if (m_printTicket.GetFeatureOption(m_printTicket.GetKeywordsNsPrefix(), feature, &selected) == S_OK &&
            m_printTicket.GetScoredPropertyValue(feature, true, PageMediaSize::MEDIASIZEWIDTH_PROP, &across) == S_OK &&
            m_printTicket.GetScoredPropertyValue(feature, true, PageMediaSize::MEDIASIZEHEIGHT_PROP, &down) == S_OK)
        {
            option = selected;
            height.SetValue(down, Dimension::Micrometre);
            width.SetValue(across, Dimension::Micrometre);
        }
    });
}

int NativeComPrintTicketAccess::GetCurrentValueIntegerFeature(const CXString& name) const
{
    return SchemaText::ToInteger(GetParameterText(name).GetString());
}

void NativeComPrintTicketAccess::GetCurrentValueStringFeature(const CXString& name, CXString& value) const
{
    value = GetParameterText(name);
}

void NativeComPrintTicketAccess::GetCurrentValueJobSimpleSecurePrintPassword(CXString& password) const
{
    password = GetParameterText(JobSimpleSecurePrint::PARAMETERNAME).Base64DecodeAsUnicodeString();
}

void NativeComPrintTicketAccess::GetCurrentValueBase64EncodedCompleteDocSettings(CXString& base64) const
{
    base64 = GetParameterText(JobNoravCompleteDocSettings::PARAMETERNAME);
}

void NativeComPrintTicketAccess::GetJobNoravPublicDocSettingsXml(CPString& xml) const
{
    xml = CPString(GetParameterText(JobNoravPublicDocSettings::PARAMETERNAME));
}

CXString NativeComPrintTicketAccess::GetParameterText(const CXString& name) const
{
    CXString text;
    if (const PrintTicketFeatureInformation* parameter = GetFeatureInformation(name))
    {
        Attempt([&] { m_printTicket.GetStringParameterInitValue(PrefixOf(*parameter), parameter->featureName, text); });
    }
    return text;
}

void NativeComPrintTicketAccess::SetJobNoravPublicDocSettingsXml(const CPString& xml)
{
    SetCurrentValueStringFeature(JobNoravPublicDocSettings::PARAMETERNAME, xml.toCXString());
}

void NativeComPrintTicketAccess::SetCurrentValueBase64EncodedCompleteDocSettings(const CXString& base64)
{
    SetCurrentValueStringFeature(JobNoravCompleteDocSettings::PARAMETERNAME, base64);
}

void NativeComPrintTicketAccess::RemoveSecurePrintFeature()
{
    SetCurrentValueStringFeature(JobSimpleSecurePrint::PARAMETERNAME, CXString());
}

void NativeComPrintTicketAccess::SetCurrentValueIntegerFeature(const CXString& name, int value)
{
    if (const PrintTicketFeatureInformation* parameter = GetFeatureInformation(name))
    {
        Attempt([&] {
            m_printTicket.DeleteParameterInitNodeIfExists(PrefixOf(*parameter), parameter->featureName);
            m_printTicket.AppendIntegerParameterInit(PrefixOf(*parameter), parameter->featureName, value);
        });
    }
}

void NativeComPrintTicketAccess::SetCurrentValueStringFeature(const CXString& name, const CXString& value)
{
    if (const PrintTicketFeatureInformation* parameter = GetFeatureInformation(name))
    {
        Attempt([&] {
            m_printTicket.DeleteParameterInitNodeIfExists(PrefixOf(*parameter), parameter->featureName);
            if (!value.IsEmpty())
            {
                m_printTicket.AppendStringParameterInit(PrefixOf(*parameter), parameter->featureName,
                                                        value.GetString());
            }
        });
    }
}

void NativeComPrintTicketAccess::SetCurrentValueOptionFeature(const CXString& name, const CXString& option)
{
    const PrintTicketFeatureInformation* feature = GetFeatureInformation(name);
    // The resolution is not the caller's to choose, and a feature cannot be named without its namespace.
    if (!feature || name == PageResolution::FEATURE || LacksKeywordsV11For(*feature))
    {
        return;
    }

    Attempt([&] {
        if (name == PageOutputColor::FEATURE || name == JobDuplexAllDocumentsContiguously::FEATURE)
        {
            SelectPublicOption(*feature, option);
        }
        else if (name == PageMediaSize::FEATURE)
        {
            SelectMediaSizeOption(option);
        }
        else if (name == NUp::NUP_FEATURES[NUp::JobNUpAllDocumentsContiguously] ||
                 name == NUp::NUP_FEATURES[NUp::DocumentNUp])
        {
            SetPagesPerSheet(*feature, Number(option, false).GetIntValue());
        }
        else
        {
            SelectOfferedOption(*feature, option);
        }
    });
}

// An option that is selected already stays as it is, with its properties.
void NativeComPrintTicketAccess::SelectPublicOption(const PrintTicketFeatureInformation& feature,
                                                    const CXString& option)
{
    CXString current;
    GetCurrentValueOptionFeature(feature.featureName, current);
    if (current != option)
    {
        ReplaceFeature(feature, option, true);
    }
}

void NativeComPrintTicketAccess::SelectMediaSizeOption(const CXString& option)
{
    std::vector<MediaSizeTuple> sizes;
    GetCapabilitiesMediaSizeFeature(PageMediaSize::FEATURE, sizes);
    if (const MediaSizeTuple* size = FindByName(sizes, option))
    {
        const auto& [width, height] = std::get<std::pair<Dimension, Dimension>>(*size);
        SetMediaSize(width.GetRoundedValue(Dimension::Micrometre), height.GetRoundedValue(Dimension::Micrometre));
    }
}

void NativeComPrintTicketAccess::SetPagesPerSheet(const PrintTicketFeatureInformation& feature, int pages)
{
    if (pages != 0)
    {
        m_printTicket.SetScoredPropertyValue(feature.featureName, true, NUp::NUP_PROP, pages);
    }
}

// The option is a public keyword unless the capabilities offer it under another namespace.
void NativeComPrintTicketAccess::SelectOfferedOption(const PrintTicketFeatureInformation& feature,
                                                     const CXString& option)
{
    std::vector<OptionTuple> options;
    GetCapabilitiesOptionFeature(feature.featureName, options);
    const OptionTuple* offered = FindByName(options, option);
    ReplaceFeature(feature, option, !offered || std::get<PrintTicketNamespace>(*offered) == PTNS_PSK);
}

// An empty option removes the feature.
void NativeComPrintTicketAccess::ReplaceFeature(const PrintTicketFeatureInformation& feature, const CXString& option,
                                                bool optionIsPublic)
{
    m_printTicket.DeleteFeatureNodeIfExists(PrefixOf(feature), feature.featureName);
    if (option.IsEmpty())
    {
        return;
    }

    CComPtr<IXMLDOMElement> element;
    CComPtr<IXMLDOMElement> optionElement;
    m_printTicket.CreateFeatureOptionPair(feature.featureName, true, option.GetString(), optionIsPublic, &element,
                                          &optionElement);
    // The pair knows only two namespaces, and the feature must stand where the readers look for it.
    THROW_IF_FAILED(element->setAttribute(CComBSTR(NAME_ATTRIBUTE_NAME),
                                          CComVariant(SchemaText::Qualified(PrefixOf(feature), feature.featureName))));
    m_printTicket.AppendChildToRootNode(element);
}

void NativeComPrintTicketAccess::SetCurrentValueMediaSizeFeature(const CXString& name, const CXString& option,
                                                                 int width, int height)
{
    if (width == 0 || height == 0)
    {
        SetCurrentValueOptionFeature(name, option);
        return;
    }
    SetMediaSize(width, height);
}

void NativeComPrintTicketAccess::SetMediaSize(int width, int height)
{
    PageMediaSizePtPcHelper().AddOrReplacePageMediaSize(m_printCapabilities, m_printTicket, width, height);
}

void NativeComPrintTicketAccess::CommitPrintTicketChanges() {}
