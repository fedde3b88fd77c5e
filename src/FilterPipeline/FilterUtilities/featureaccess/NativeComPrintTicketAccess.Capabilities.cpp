// What the printer supports and offers.

#include "featureaccess/NativeComPrintTicketAccess.h"

#include "printschema/DomNodes.h"
#include "printschema/PrintTicketQueryBuilder.h"

#include <algorithm>

using namespace PrintSchema;

bool NativeComPrintTicketAccess::IsSupportedPrintTicketFeature(const CXString& name) const
{
    const PrintTicketFeatureInformation* feature = GetFeatureInformation(name);
    if (!feature)
    {
        return false;
    }
    switch (feature->supportCheck)
    {
    case SUPPORT_SECURE_PRINT:
        return IsSecurePrintSupported();
    case SUPPORT_COPIES_MAXIMUM:
        return GetJobCopiesMaximumValue() > 0;
    case SUPPORT_CAPABILITIES:
        break;
    }

    const bool isPasscode = name == JobPasscode::FEATURE || name == JobPasscodeString::PARAMETERNAME;
    return !LacksKeywordsV11For(*feature) && FindDefinition(name) && (!isPasscode || IsPasscodeUsable());
}

// The Feature or ParameterDef of the capabilities, or null.
CComPtr<IXMLDOMNode> NativeComPrintTicketAccess::FindDefinition(const CXString& name) const
{
    CComPtr<IXMLDOMNode> definition;
    if (GetFeatureInformation(name))
    {
        Attempt([&] { m_printCapabilities.GetNode(GetPrintTicketQueryForFeature(name).GetQuery(), &definition); });
    }
    return definition;
}

// The ticket must carry the feature, and the device must not rule out turning it on.
bool NativeComPrintTicketAccess::IsPasscodeUsable() const
{
    bool isInTicket = false;
    Attempt([&] {
        CComBSTR option;
        isInTicket =
            m_printTicket.GetFeatureOption(GetNamespaceComString(PTNS_PSK11), JobPasscode::FEATURE, &option) == S_OK;
    });
    if (!isInTicket || !FindDefinition(JobPasscode::FEATURE))
    {
        return false;
    }

    std::vector<OptionTuple> options;
    GetCapabilitiesOptionFeature(JobPasscode::FEATURE, options);
    return std::none_of(options.begin(), options.end(), [](const OptionTuple& option) {
        const auto& [name, displayName, nameSpace, uri, constraint] = option;
        return name == JobPasscode::On && constraint == CONSTRAINED_DEVICE_SETTINGS;
    });
}

bool NativeComPrintTicketAccess::IsSecurePrintSupported() const
{
    const CComPtr<IXMLDOMNode> definition = FindDefinition(JobSimpleSecurePrint::PARAMETERNAME);
    CComPtr<IXMLDOMNode> firstChild;
    return definition && definition->get_firstChild(&firstChild) == S_OK;
}

void NativeComPrintTicketAccess::GetFeatureDisplayName(const CXString& name, CXString& displayName) const
{
    CComBSTR text;
    if (GetFeatureInformation(name))
    {
        Attempt([&] {
            PrintTicketQueryBuilder query = GetPrintTicketQueryForFeature(name);
            query.AddProperty(GetNamespaceComString(PTNS_PSK), DISPLAYNAME_VALUE_NAME);
            m_printCapabilities.QueryNodeValue(query.GetQuery(), &text);
        });
    }
    displayName = text;
}

void NativeComPrintTicketAccess::GetRangeCapability(const CXString& name, std::pair<int, int>& range) const
{
    if (name == JobCopiesAllDocuments::PARAMETERNAME)
    {
        range = {1, GetJobCopiesMaximumValue()};
    }
    else if (name == JobSimpleSecurePrint::PARAMETERNAME)
    {
        GetJobSimpleSecurePrintAllowableRange(range.first, range.second);
    }
    else if (name == JobPasscodeString::PARAMETERNAME)
    {
        GetJobPasscodeStringAllowableRange(range.first, range.second);
    }
    else
    {
        range = {0, 0};
    }
}

int NativeComPrintTicketAccess::GetJobCopiesMaximumValue() const
{
    int maximum = 0;
    Attempt([&] { TryToGetParameterLimit(JobCopiesAllDocuments::PARAMETERNAME, MAX_VALUE_NAME, maximum); });
    return maximum;
}

void NativeComPrintTicketAccess::GetJobSimpleSecurePrintAllowableRange(int& minimum, int& maximum) const
{
    GetAllowableLengths(JobSimpleSecurePrint::PARAMETERNAME, minimum, maximum);
}

void NativeComPrintTicketAccess::GetJobPasscodeStringAllowableRange(int& minimum, int& maximum) const
{
    GetAllowableLengths(JobPasscodeString::PARAMETERNAME, minimum, maximum);
}

void NativeComPrintTicketAccess::GetAllowableLengths(LPCWSTR parameterName, int& minimum, int& maximum) const
{
    Attempt([&] {
        int shortest = 0;
        int longest = 0;
        const bool hasBoth = TryToGetParameterLimit(parameterName, MIN_LENGTH_NAME, shortest) &&
                             TryToGetParameterLimit(parameterName, MAX_LENGTH_NAME, longest);
        minimum = hasBoth ? shortest : 0;
        maximum = hasBoth ? longest : 0;
    });
}

bool NativeComPrintTicketAccess::TryToGetParameterLimit(LPCWSTR parameterName, LPCWSTR limitName, int& limit) const
{
    PrintTicketQueryBuilder query = GetPrintTicketQueryForFeature(parameterName);
    query.AddProperty(GetNamespaceComString(PTNS_PSF), limitName);
    return m_printCapabilities.QueryNodeValue(query.GetQuery(), &limit) == S_OK;
}

void NativeComPrintTicketAccess::GetCapabilitiesOptionFeature(const CXString& name,
                                                              std::vector<OptionTuple>& options) const
{
    options.clear();
    if (const CComPtr<IXMLDOMNode> feature = FindDefinition(name))
    {
        Attempt([&] {
            for (IXMLDOMNode* option : DomNodes::ChildrenNamed(feature, OPTION_ELEMENT_NAME))
            {
                options.push_back(DescribeOption(option));
            }
        });
    }
}

IPrintTicketAccess::OptionTuple NativeComPrintTicketAccess::DescribeOption(IXMLDOMNode* option) const
{
    PrintTicketNamespace nameSpace = PTNS_NONE;
    CXString uri;
    CXString name = TryToGetNameAttributeFromNode(option, nameSpace, uri);

    CXString displayName;
    for (IXMLDOMNode* child : DomNodes::ChildNodes(option))
    {
        const CComBSTR element = DomNodes::BaseNameOf(child);
        if (element == PROPERTY_ELEMENT_NAME &&
            GetValueWithoutNamespace(GetAttributeText(child, NAME_ATTRIBUTE_NAME)) == DISPLAYNAME_VALUE_NAME)
        {
            displayName = GetNodeValue(child);
        }
        else if (element == SCORED_PROP_ELEMENT_NAME && name.IsEmpty())
        {
            // A nameless option takes the property's value for its name, and the namespace of the property's name.
            name = GetValueWithoutNamespace(GetNodeValue(child), nameSpace, uri);
            TryToGetNameAttributeFromNode(child, nameSpace, uri);
        }
        if (!displayName.IsEmpty())
        {
            break;
        }
    }
    return {name, displayName, nameSpace, uri, TryToGetConstrainedAttributeFromNode(option)};
}

// The list ends before the first option that lacks its display name or its size.
void NativeComPrintTicketAccess::GetCapabilitiesMediaSizeFeature(const CXString& name,
                                                                 std::vector<MediaSizeTuple>& sizes) const
{
    sizes.clear();
    if (!GetFeatureInformation(name))
    {
        return;
    }
    Attempt([&] {
        PrintTicketQueryBuilder query = GetPrintTicketQueryForFeature(name);
        query.AddOption();
        for (IXMLDOMNode* option : DomNodes::SelectNodes(m_printCapabilities.GetDomDocument(), query.GetQuery()))
        {
            sizes.push_back(DescribeMediaSize(option));
        }
    });
}

IPrintTicketAccess::MediaSizeTuple NativeComPrintTicketAccess::DescribeMediaSize(IXMLDOMNode* option) const
{
    PrintTicketNamespace nameSpace = PTNS_NONE;
    CXString uri;
    const CXString name = TryToGetNameAttributeFromNode(option, nameSpace, uri);
    const CXString displayName = m_printCapabilities.GetChildDisplayNamePropertyValue(option);

    int width = 0;
    int height = 0;
    m_printCapabilities.GetWidthAndLengthPropertyValues(&m_printTicket, option, width, height);
    const std::pair size(Dimension(width, Dimension::Micrometre), Dimension(height, Dimension::Micrometre));
    return {name, displayName, nameSpace, uri, TryToGetConstrainedAttributeFromNode(option), size};
}
