#include "datamodel/NativeXmlConfigurationFeature.h"

#include "LowLevelFacilities/Keyword.h"
#include "Xml/XmlDomNode.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "datamodel/NativeXmlConfigOptionValueDictionary.h"

#include <algorithm>

using namespace DataModelIds;

namespace
{

using Entry = NativeXmlConfigFeatureEntry;

constexpr Keyword<NativeXmlConfigurationFeature::BehaviorEnum> kBehaviors[] = {
    {L"Default", NativeXmlConfigurationFeature::Default},
    {L"EnforcedDefault", NativeXmlConfigurationFeature::EnforcedDefault},
    {L"EnforcedSetting", NativeXmlConfigurationFeature::EnforcedSetting},
    {L"", NativeXmlConfigurationFeature::EnforcedSetting},
};

constexpr Keyword<Entry::ModeEnum> kModes[] = {
    {L"DEVICE", Entry::DEVICE},
    {L"DOCUMENT", Entry::DOCUMENT},
};

constexpr Keyword<Entry::SyntaxEnum> kSyntaxes[] = {
    {L"BOOLEAN", Entry::BOOLEAN}, {L"OPTION", Entry::OPTION}, {L"STRING", Entry::STRING},
    {L"INTEGER", Entry::INTEGER}, {L"PARENT", Entry::PARENT},
};

constexpr std::string_view kTrueWords[] = {"enabled", "true", "on", "t"};

constexpr tagFeatureEnum kSecretFeatures[] = {
    FEAT_JOB_PASSWORD,
    FEAT_MS_PIN_PRINTING_STRING,
    FEAT_DEV_ACCT_USER_ID_PASSCODE,
    FEAT_DEV_ACCT_BILLING_ID_PASSCODE,
    FEAT_DEV_SNMP_READ_COMMUNITY_NAME,
};

} // namespace

NativeXmlConfigurationFeature::NativeXmlConfigurationFeature(const XmlDomNode& featureElement, const CPString& name)
    : m_name(name), m_featureDictionary(NativeXmlConfigFeatureDictionary::GetInstance()),
      m_optionValueDictionary(NativeXmlConfigOptionValueDictionary::GetInstance())
{
    const std::vector<XmlDomNode> children = featureElement.GetChildElements();
    if (children.empty())
    {
        THROW_CP(CPExceptionXMLConfigurationFileParseFailed, "Missing <Setting> element.");
    }
    const XmlDomNode& setting = children.front();
    if (IsLabelElement(setting))
    {
        return;
    }
    if (setting.GetName() != L"Setting")
    {
        THROW_CP(CPExceptionXMLConfigurationFileParseFailed, "Expected a <Setting> element but found <%s>",
                 setting.GetName());
    }
    if (!setting.HasAttribute(L"Name"))
    {
        THROW_CP(CPExceptionXMLConfigurationFileParseFailed,
                 "Encountered a <Setting> element without a Name attribute");
    }

    m_setting = CPString(setting.GetAttributeValue(L"Name"));
    m_behaviorText =
        setting.HasAttribute(L"Behavior") ? CPString(setting.GetAttributeValue(L"Behavior")) : "EnforcedSetting";
    m_behavior = ConvertBehaviorString(m_behaviorText);
}

bool NativeXmlConfigurationFeature::IsLabelElement(const XmlDomNode& element)
{
    const CXString name = element.GetName();
    return name == L"ModelName" || name == L"UID";
}

const CPString& NativeXmlConfigurationFeature::GetXmlConfigFeature() const
{
    return m_name;
}

const CPString& NativeXmlConfigurationFeature::GetXmlConfigValue() const
{
    return m_setting;
}

const CPString& NativeXmlConfigurationFeature::GetBehaviorString() const
{
    return m_behaviorText;
}

NativeXmlConfigurationFeature::BehaviorEnum NativeXmlConfigurationFeature::GetBehaviorEnum() const
{
    return m_behavior;
}

bool NativeXmlConfigurationFeature::IsSupportedFeature() const
{
    return m_featureDictionary->GetNameIndex()->TryGetEntry(m_name) != nullptr;
}

Entry::ModeEnum NativeXmlConfigurationFeature::GetModeEnum() const
{
    return GetFeatureEntry().mode;
}

CPString NativeXmlConfigurationFeature::GetModeString() const
{
    return CPString(FindKeyword(kModes, GetModeEnum(), L"UNKNOWN"));
}

Entry::SyntaxEnum NativeXmlConfigurationFeature::GetSyntaxEnum() const
{
    return GetFeatureEntry().syntax;
}

CPString NativeXmlConfigurationFeature::GetSyntaxString() const
{
    return CPString(FindKeyword(kSyntaxes, GetSyntaxEnum(), L"UNKNOWN"));
}

tagFeatureEnum NativeXmlConfigurationFeature::GetFeatureEnum() const
{
    return GetFeatureEntry().featureEnum;
}

const CPString& NativeXmlConfigurationFeature::GetFeatureEnumString() const
{
    return GetFeatureEntry().featureEnumName;
}

const CPString& NativeXmlConfigurationFeature::GetCpssFeatName() const
{
    return GetFeatureEntry().cpssName;
}

bool NativeXmlConfigurationFeature::HasParentFeatures() const
{
    return !GetParentFeatures().empty();
}

const std::vector<tagFeatureEnum>& NativeXmlConfigurationFeature::GetParentFeatures() const
{
    return GetFeatureEntry().parents;
}

tagValueEnum NativeXmlConfigurationFeature::GetValueEnum() const
{
    return GetValueEntry().valueEnum;
}

const CPString& NativeXmlConfigurationFeature::GetValueEnumString() const
{
    return GetValueEntry().valueEnumName;
}

bool NativeXmlConfigurationFeature::GetBooleanValue() const
{
    return std::ranges::count(kTrueWords, m_setting.toLowerAscii().View()) > 0;
}

CPString NativeXmlConfigurationFeature::GetDebugDisplayString() const
{
    return InternalNoravCP::formatToCPString("%s: %s (%s) is %s for %s/%s/%s%s", GetModeString(), DescribeValue(),
                                             GetSyntaxString(), m_behaviorText, m_name, GetFeatureEnumString(),
                                             GetCpssFeatName(), DescribeParents());
}

NativeXmlConfigurationFeature::BehaviorEnum
NativeXmlConfigurationFeature::ConvertBehaviorString(const CPString& behavior)
{
    const std::optional<BehaviorEnum> value = FindValue(kBehaviors, behavior.toCXString().View());
    if (!value)
    {
        THROW_CP(CPExceptionXMLConfigurationFileParseFailed, "Invalid Behavior attribute value '%s'", behavior);
    }
    return *value;
}

const Entry& NativeXmlConfigurationFeature::GetFeatureEntry() const
{
    return m_featureDictionary->GetNameIndex()->GetEntryRef(m_name);
}

const NativeXmlConfigOptionValueEntry& NativeXmlConfigurationFeature::GetValueEntry() const
{
    // A secret is never an option value, and the failed look-up quotes its key.
    return m_optionValueDictionary->GetEntryByFeatureEnumAndXmlConfigName(GetFeatureEnum(), GetQuotableSetting());
}

CPString NativeXmlConfigurationFeature::GetQuotableSetting() const
{
    return std::ranges::count(kSecretFeatures, GetFeatureEnum()) > 0 ? "<hidden>" : m_setting;
}

CPString NativeXmlConfigurationFeature::DescribeValue() const
{
    switch (GetSyntaxEnum())
    {
    case Entry::BOOLEAN:
        return GetBooleanValue() ? "true" : "false";
    case Entry::OPTION:
        return GetValueEnumString();
    case Entry::PARENT:
        return "<parent>";
    default:
        return GetQuotableSetting();
    }
}

CPString NativeXmlConfigurationFeature::DescribeParents() const
{
    CPString numbers;
    for (const tagFeatureEnum parent : GetParentFeatures())
    {
        numbers += InternalNoravCP::formatToCPString(" %d", parent);
    }
    return numbers.isEmpty() ? numbers : " (parents:" + numbers + ")";
}
