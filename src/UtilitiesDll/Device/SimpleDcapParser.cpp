#include "Device/SimpleDcapParser.h"

#include "LowLevelFacilities/Throw.h"
#include "Xml/MicrosoftXmlParser.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace
{

CXString RequireName(const XmlDomNode& element)
{
    CXString name = element.GetAttributeValue(L"name");
    THROW_HR_IF(E_FAIL, name.IsEmpty(), "A <%s> of the device capabilities has no name.", element.GetName());
    return name;
}

bool IsSet(const XmlDomNode& element, const CXString& attribute)
{
    return element.GetAttributeValue(attribute) == L"true";
}

std::optional<int> ParseInteger(const CPString& text)
{
    const char* const end = text.utf8Bytes() + text.sizeOfUtf8Bytes();
    int number = 0;
    const auto [stop, error] = std::from_chars(text.utf8Bytes(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

} // namespace

SimpleDcapParser::SimpleDcapParser(const CPString& xml)
{
    if (xml.isEmptyOrOnlyWhitespace())
    {
        return;
    }
    MicrosoftXmlParser parser(L"device capabilities", false);
    parser.parse(xml);
    const XmlDomNode root = parser.getDocument().GetRootElement();
    THROW_HR_IF(E_FAIL, root.GetName() != L"DeviceCapabilities", "<%s> is not <DeviceCapabilities>.", root.GetName());
    m_device.Read(root);
}

bool SimpleDcapParser::IsCpssFeatureSupported(const CXString& feature) const
{
    return HasPath({&feature});
}

bool SimpleDcapParser::IsCpssFeatureSupported(const CXString& collection, const CXString& member) const
{
    return HasPath({&collection, &member});
}

bool SimpleDcapParser::IsCpssFeatureSupported(const CXString& collection, const CXString& innerCollection,
                                              const CXString& member) const
{
    return HasPath({&collection, &innerCollection, &member});
}

bool SimpleDcapParser::IsCpssFeatureRequired(const CXString& feature) const
{
    const Feature* listed = m_device.FindMember(feature);
    return listed && listed->required;
}

bool SimpleDcapParser::IsCpssFeatureOutputInJtif(const CXString& feature) const
{
    const Feature* listed = m_device.FindMember(feature);
    return listed && listed->outputInJobTicket;
}

CXString SimpleDcapParser::GetFactoryDefaultValueAsString(const CXString& feature, bool& found,
                                                          bool searchCollections) const
{
    const Feature* listed = m_device.FindMember(feature, searchCollections);
    found = listed && listed->factoryDefault;
    return found ? *listed->factoryDefault : CXString();
}

int SimpleDcapParser::GetFactoryDefaultValueAsInteger(const CXString& feature, bool& found,
                                                      bool searchCollections) const
{
    const CPString text(GetFactoryDefaultValueAsString(feature, found, searchCollections));
    const std::optional<int> number = ParseInteger(text);
    found = number.has_value();
    return number.value_or(0);
}

void SimpleDcapParser::GetSupportedFeatureOrValuesFromDcap(const CXString& feature, std::vector<CXString>& names,
                                                           bool searchCollections) const
{
    const Feature* listed = m_device.FindMember(feature, searchCollections);
    names.clear();
    if (listed)
    {
        names = listed->values;
        for (const Feature& member : listed->members)
        {
            names.push_back(member.name);
        }
    }
}

void SimpleDcapParser::GetSupportedInstallableOptionFeaturesFromDcap(std::vector<CXString>& features) const
{
    features.clear();
    for (const Feature& feature : m_device.members)
    {
        if (feature.installable)
        {
            features.push_back(feature.name);
        }
    }
}

bool SimpleDcapParser::HasPath(std::initializer_list<const CXString*> names) const
{
    const Feature* feature = &m_device;
    for (const CXString* name : names)
    {
        feature = feature ? feature->FindMember(*name) : nullptr;
    }
    return feature != nullptr;
}

// The XML parser limits the depth of a document, and with it this recursion.
void SimpleDcapParser::Feature::Read(const XmlDomNode& element)
{
    required = IsSet(element, L"required");
    installable = IsSet(element, L"installable");
    outputInJobTicket = IsSet(element, L"jobTicket");
    if (element.HasAttribute(L"default"))
    {
        factoryDefault = element.GetAttributeValue(L"default");
    }

    std::set<CXString> memberNames;
    for (const XmlDomNode& child : element.GetChildElements())
    {
        if (child.GetName() == L"Value")
        {
            values.push_back(RequireName(child));
        }
        else if (child.GetName() == L"Feature" && memberNames.insert(RequireName(child)).second)
        {
            members.push_back({.name = RequireName(child)});
            members.back().Read(child);
        }
    }
}

auto SimpleDcapParser::Feature::FindMember(const CXString& memberName, bool searchCollections) const -> const Feature*
{
    if (const auto member = std::ranges::find(members, memberName, &Feature::name); member != members.end())
    {
        return &*member;
    }
    if (searchCollections)
    {
        for (const Feature& collection : members)
        {
            if (const Feature* member = collection.FindMember(memberName, true))
            {
                return member;
            }
        }
    }
    return nullptr;
}
