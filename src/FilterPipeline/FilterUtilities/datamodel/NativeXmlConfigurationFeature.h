// One feature of a queue's XML configuration: its name, its setting and how firmly the setting is imposed.
// What it says of the feature and of the setting's value comes from the dictionaries, which throw
// CPExceptionUnknownKeyRequest for a name that they do not hold.
#pragma once

#include "datamodel/NativeXmlConfigFeatureEntry.h"

class NativeXmlConfigFeatureDictionary;
class NativeXmlConfigOptionValueDictionary;
class XmlDomNode;
struct NativeXmlConfigOptionValueEntry;

class NV_FILTER_UTILITIES_API NativeXmlConfigurationFeature
{
public:
    enum BehaviorEnum : std::int32_t
    {
        Default = 1,
        EnforcedDefault = 2,
        EnforcedSetting = 3,
    };

    // Reads the <Setting> of a <Feature> element; throws CPExceptionXMLConfigurationFileParseFailed.
    NativeXmlConfigurationFeature(const XmlDomNode& featureElement, const CPString& name);

    // Whether the element only labels a configuration (<ModelName>, <UID>), and configures nothing.
    static bool IsLabelElement(const XmlDomNode& element);

    const CPString& GetXmlConfigFeature() const;
    const CPString& GetXmlConfigValue() const;
    const CPString& GetBehaviorString() const;
    BehaviorEnum GetBehaviorEnum() const;

    // Whether the feature dictionary knows the name. Never throws.
    bool IsSupportedFeature() const;

    NativeXmlConfigFeatureEntry::ModeEnum GetModeEnum() const;
    CPString GetModeString() const;
    NativeXmlConfigFeatureEntry::SyntaxEnum GetSyntaxEnum() const;
    CPString GetSyntaxString() const;
    DataModelIds::tagFeatureEnum GetFeatureEnum() const;
    const CPString& GetFeatureEnumString() const;
    const CPString& GetCpssFeatName() const;
    bool HasParentFeatures() const;
    const std::vector<DataModelIds::tagFeatureEnum>& GetParentFeatures() const;

    DataModelIds::tagValueEnum GetValueEnum() const;
    const CPString& GetValueEnumString() const;
    // True for "enabled", "true", "on" and "t", in any case.
    bool GetBooleanValue() const;

    // One line for a log. It shows "<hidden>" in place of a passcode or a community name.
    CPString GetDebugDisplayString() const;

private:
    static BehaviorEnum ConvertBehaviorString(const CPString& behavior);

    const NativeXmlConfigFeatureEntry& GetFeatureEntry() const;
    const NativeXmlConfigOptionValueEntry& GetValueEntry() const;
    CPString GetQuotableSetting() const;
    CPString DescribeValue() const;
    CPString DescribeParents() const;

    CPString m_name;
    CPString m_setting;
    CPString m_behaviorText;
    BehaviorEnum m_behavior = Default; // so that a feature without a setting imposes nothing
    const NativeXmlConfigFeatureDictionary* m_featureDictionary;
    const NativeXmlConfigOptionValueDictionary* m_optionValueDictionary;
};
