// The feature table, the namespaces, and the reading of nodes.

#include "featureaccess/NativeComPrintTicketAccess.h"

#include "LowLevelFacilities/Keyword.h"
#include "printschema/DomNodes.h"
#include "printschema/PrintTicketQueryBuilder.h"

#include <algorithm>

using namespace PrintSchema;

namespace
{

// The customary prefixes. The documents are not asked what they bind them to.
constexpr Keyword<LPCWSTR> kUrisByPrefix[] = {
    {USER_KEYWORDS_NS_PREFIX, USER_KEYWORDS_URI},
    {L"nrv:", USER_KEYWORDS_URI},
    {BASE_DRIVER_DEFAULT_USER_KEYWORDS_NS_PREFIX, SCHEMA_KEYWORDS_IPP},
    {L"xsi:", SCHEMA_INST_URI},
    {L"xsd:", SCHEMA_DEF_URI},
    {L"psk:", KEYWORDS_URI},
    {L"psk11:", KEYWORDSV11_URI},
    {L"psf:", FRAMEWORK_URI},
    {L"psk12:", KEYWORDSV12_URI},
    {L"psf2:", FRAMEWORK_URI2},
};

constexpr Keyword<IPrintTicketAccess::PrintSchemaConstrainedSettingNativeEnum> kConstraints[] = {
    {constrained::None, IPrintTicketAccess::CONSTRAINED_NONE},
    {constrained::PrintTicketSettings, IPrintTicketAccess::CONSTRAINED_PRINT_TICKET_SETTINGS},
    {constrained::AdminSettings, IPrintTicketAccess::CONSTRAINED_ADMIN_SETTINGS},
    {constrained::DeviceSettings, IPrintTicketAccess::CONSTRAINED_DEVICE_SETTINGS},
};

CPString RootXmlOf(const PrintSchemaXmlDocument& document)
{
    CComBSTR xml;
    if (IXMLDOMNode* root = document.GetRootNode())
    {
        root->get_xml(&xml);
    }
    return CPString(xml.View());
}

} // namespace

NativeComPrintTicketAccess::NativeComPrintTicketAccess(PrintTicketXmlDocument& printTicket,
                                                       PrintCapabilitiesXmlDocument& printCapabilities)
    : m_printTicket(printTicket), m_printCapabilities(printCapabilities)
{
    Initialization();
}

NativeComPrintTicketAccess::NativeComPrintTicketAccess(const CXString& printTicketXml,
                                                       const CXString& printCapabilitiesXml)
    : m_ownedPrintTicket(std::make_unique<PrintTicketXmlDocument>(printTicketXml)),
      m_ownedPrintCapabilities(std::make_unique<PrintCapabilitiesXmlDocument>(printCapabilitiesXml)),
      m_printTicket(*m_ownedPrintTicket), m_printCapabilities(*m_ownedPrintCapabilities)
{
    Initialization();
}

NativeComPrintTicketAccess::~NativeComPrintTicketAccess() = default;

void NativeComPrintTicketAccess::Initialization()
{
    m_features = {
        {JobSimpleSecurePrint::PARAMETERNAME, QUERY_PARAMETER_DEF, PTNS_PRIVATE, SUPPORT_SECURE_PRINT},
        {JobDuplexAllDocumentsContiguously::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {DocumentCollate::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageOutputColor::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageMediaSize::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageMediaType::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageMediaColor::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {JobStapleAllDocuments::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageInputBin::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {JobInputBin::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageResolution::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {JobCopiesAllDocuments::PARAMETERNAME, QUERY_PARAMETER_DEF, PTNS_PSK, SUPPORT_COPIES_MAXIMUM},
        {PageOrientation::FEATURE, QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {JobIdentification::FEATURE, QUERY_FEATURE, PTNS_PRIVATE, SUPPORT_CAPABILITIES},
        {L"JobHolePunch", QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {PageBorderless::FEATURE, QUERY_FEATURE, PTNS_PRIVATE, SUPPORT_CAPABILITIES},
        {NUp::NUP_FEATURES[NUp::JobNUpAllDocumentsContiguously], QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {NUp::NUP_FEATURES[NUp::DocumentNUp], QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
        {JobPasscode::FEATURE, QUERY_FEATURE, PTNS_PSK11, SUPPORT_CAPABILITIES},
        {JobPasscodeString::PARAMETERNAME, QUERY_PARAMETER_DEF, PTNS_PSK11, SUPPORT_CAPABILITIES},
        {JobNoravCompleteDocSettings::PARAMETERNAME, QUERY_PARAMETER_DEF, PTNS_PRIVATE, SUPPORT_CAPABILITIES},
        {JobNoravPublicDocSettings::PARAMETERNAME, QUERY_PARAMETER_DEF, PTNS_PRIVATE, SUPPORT_CAPABILITIES},
        {Binding::BIND_FEATURES[Binding::JobBindAllDocuments], QUERY_FEATURE, PTNS_PSK, SUPPORT_CAPABILITIES},
    };

    m_namespaceToPrefix = {
        {PTNS_PSK, m_printTicket.GetKeywordsNsPrefix()},
        {PTNS_PRIVATE, m_printTicket.GetUserKeywordsNsPrefix()},
        {PTNS_XSI, L"xsi:"},
        {PTNS_XSD, L"xsd:"},
        {PTNS_PSF, m_printTicket.GetFrameworkNsPrefix()},
    };
    if (m_printTicket.IsKeywordsV11NsPrefixDefined())
    {
        m_namespaceToPrefix.emplace(PTNS_PSK11, m_printTicket.GetKeywordsV11NsPrefix());
    }
    for (const auto& [nameSpace, prefix] : m_namespaceToPrefix)
    {
        m_prefixToNamespace.emplace(prefix, nameSpace);
    }
}

auto NativeComPrintTicketAccess::GetFeatureInformation(const CXString& name) const
    -> const PrintTicketFeatureInformation*
{
    const auto row = std::find_if(m_features.begin(), m_features.end(),
                                  [&](const auto& feature) { return name.View() == feature.featureName; });
    return row == m_features.end() ? nullptr : &*row;
}

// A name outside the table gives a query without steps.
PrintTicketQueryBuilder NativeComPrintTicketAccess::GetPrintTicketQueryForFeature(const CXString& name) const
{
    PrintTicketQueryBuilder query(GetNamespaceComString(PTNS_PSF));
    if (const PrintTicketFeatureInformation* feature = GetFeatureInformation(name))
    {
        if (feature->queryKind == QUERY_FEATURE)
        {
            query.AddFeature(PrefixOf(*feature), feature->featureName);
        }
        else
        {
            query.AddParameterDef(PrefixOf(*feature), feature->featureName);
        }
    }
    return query;
}

CComBSTR NativeComPrintTicketAccess::GetNamespaceComString(PrintTicketNamespace nameSpace) const
{
    const auto entry = m_namespaceToPrefix.find(nameSpace);
    return entry == m_namespaceToPrefix.end() ? CComBSTR() : entry->second;
}

CComBSTR NativeComPrintTicketAccess::PrefixOf(const PrintTicketFeatureInformation& feature) const
{
    return GetNamespaceComString(feature.featureNamespace);
}

bool NativeComPrintTicketAccess::LacksKeywordsV11For(const PrintTicketFeatureInformation& feature) const
{
    return feature.featureNamespace == PTNS_PSK11 && !m_namespaceToPrefix.contains(PTNS_PSK11);
}

IPrintTicketAccess::PrintTicketNamespace NativeComPrintTicketAccess::GetNamespaceEnum(const CXString& prefix) const
{
    const auto entry = m_prefixToNamespace.find(prefix);
    return entry == m_prefixToNamespace.end() ? PTNS_NONE : entry->second;
}

CXString NativeComPrintTicketAccess::GetNamespaceURIFromPrefixWithColon(const CXString& prefix)
{
    return FindValue(kUrisByPrefix, prefix.View()).value_or(L"");
}

// A value whose prefix is not one of the ticket's stays whole, and leaves the URI as it was.
CXString NativeComPrintTicketAccess::GetValueWithoutNamespace(const CXString& value, PrintTicketNamespace& nameSpace,
                                                              CXString& uri) const
{
    const CXString prefix = value.Left(value.Find(L':') + 1);
    nameSpace = prefix.IsEmpty() ? PTNS_NONE : GetNamespaceEnum(prefix);
    if (nameSpace == PTNS_NONE)
    {
        return value;
    }
    uri = GetNamespaceURIFromPrefixWithColon(prefix);
    return value.Mid(prefix.GetLength());
}

CXString NativeComPrintTicketAccess::GetValueWithoutNamespace(const CXString& value) const
{
    PrintTicketNamespace nameSpace = PTNS_NONE;
    CXString uri;
    return GetValueWithoutNamespace(value, nameSpace, uri);
}

// Empty for a null node and for one that cannot be read.
CXString NativeComPrintTicketAccess::GetNodeValue(IXMLDOMNode* node)
{
    CComBSTR text;
    return node && SUCCEEDED(node->get_text(&text)) ? CXString(text) : CXString();
}

CXString NativeComPrintTicketAccess::GetAttributeText(IXMLDOMNode* node, LPCWSTR attributeName)
{
    CXString text;
    Attempt([&] { text = GetNodeValue(DomNodes::FindAttribute(node, attributeName)); });
    return text;
}

CXString NativeComPrintTicketAccess::TryToGetNameAttributeFromNode(IXMLDOMNode* node, PrintTicketNamespace& nameSpace,
                                                                   CXString& uri) const
{
    return GetValueWithoutNamespace(GetAttributeText(node, NAME_ATTRIBUTE_NAME), nameSpace, uri);
}

IPrintTicketAccess::PrintSchemaConstrainedSettingNativeEnum
NativeComPrintTicketAccess::TryToGetConstrainedAttributeFromNode(IXMLDOMNode* node) const
{
    const CXString text = GetValueWithoutNamespace(GetAttributeText(node, CONSTRAINED_ATTRIBUTE_NAME));
    for (const auto& [keyword, constraint] : kConstraints)
    {
        if (text.CompareNoCase(keyword) == 0)
        {
            return constraint;
        }
    }
    return CONSTRAINED_NONE;
}

void NativeComPrintTicketAccess::GetPrintTicketImplementationNameForDebug(CPString& name) const
{
    name = "NativeComPrintTicketAccess";
}

void NativeComPrintTicketAccess::GetPrintTicketAsXmlString(CPString& xml, bool /*indented*/) const
{
    xml = RootXmlOf(m_printTicket);
}

void NativeComPrintTicketAccess::GetPrintCapabilitiesAsXmlString(CPString& xml, bool /*indented*/) const
{
    xml = RootXmlOf(m_printCapabilities);
}
