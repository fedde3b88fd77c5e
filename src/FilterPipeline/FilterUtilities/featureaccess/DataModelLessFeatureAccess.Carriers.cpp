// How a feature is named, and read from the ticket, the public document settings and the attribute bytes.
#include "featureaccess/DataModelLessFeatureAccess.h"

#include "Device/IPrintTicketAccess.h"
#include "datamodel/NativeXmlConfigCpssOptionValueDictionary.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "datamodel/NativeXmlConfigOptionValueDictionary.h"
#include "featureaccess/NoravPublicDocSettingsDocument.h"
#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"
#include "printschema/PrintSchemaKeywords.h"

using namespace DataModelIds;

namespace
{

// The names under which a ticket may hold a feature when it lacks the one in the dictionary.
constexpr Keyword<tagFeatureEnum> kSecondTicketNames[] = {
    {L"DocumentNUp", FEAT_PAGE_LAYOUT},
    {PrintSchema::JobInputBin::FEATURE, FEAT_INPUT_TRAY},
};

} // namespace

// Returns a reference and so cannot report a missing entry. The three name getters below therefore
// ask HasFeature first and give an empty name for a feature that the dictionary lacks.
const NativeXmlConfigFeatureEntry& DataModelLessFeatureAccess::GetFeatureEntry(Feature feature) const
{
    return m_featureDictionary->GetFeatureEnumIndex()->GetEntryRef(feature);
}

CXString DataModelLessFeatureAccess::GetFeatureCpssName(Feature feature) const
{
    return m_featureDictionary->HasFeature(feature) ? GetFeatureEntry(feature).cpssNameWide : CXString();
}

CXString DataModelLessFeatureAccess::GetFeaturePrintTicketName(Feature feature) const
{
    return m_featureDictionary->HasFeature(feature) ? GetFeatureEntry(feature).printTicketName : CXString();
}

CPString DataModelLessFeatureAccess::GetFeatureEnumNameForDisplay(Feature feature) const
{
    return m_featureDictionary->HasFeature(feature) ? GetFeatureEntry(feature).featureEnumName : CPString();
}

// A pair of feature and value without a row in the dictionary gives an empty string.
CPString DataModelLessFeatureAccess::GetValueCppsNameFromFeatureAndValueEnums(Feature feature, tagValueEnum value) const
{
    const NativeXmlConfigCpssOptionValueEntry* row = m_cpssOptionValueDictionary->TryGetCpssOption(feature, value);
    return row ? row->valueEnumName : CPString();
}

// An unknown keyword gives VAL_UNSPECIFIED. GetSupportedValueEnums relies on that to drop keywords
// it cannot translate, and GetFactoryDefaultOptionValue to return an unspecified value.
tagValueEnum DataModelLessFeatureAccess::GetValueEnumFromFeatureAndName(Feature feature, const CPString& name) const
{
    const NativeXmlConfigCpssOptionValueEntry* row = m_cpssOptionValueDictionary->TryGetCpssOption(feature, name);
    return row ? row->valueEnum : VAL_UNSPECIFIED;
}

// Empty when the ticket does not support the feature.
CXString DataModelLessFeatureAccess::FindSupportedTicketName(Feature feature) const
{
    // The dictionary's name is tried before the second one, so a ticket that supports both is read
    // under the dictionary's. For FEAT_PAGE_LAYOUT, the second try is DocumentNUp.
    for (const CXString& name :
         {GetFeaturePrintTicketName(feature), CXString(FindKeyword(kSecondTicketNames, feature))})
    {
        // An empty name means that there is nothing to ask for under this heading, and must not
        // reach the ticket.
        if (!name.IsEmpty() && m_printTicketAccess.IsSupportedPrintTicketFeature(name))
        {
            return name;
        }
    }
    return {};
}

CXString DataModelLessFeatureAccess::GetTicketOption(const CXString& ticketName) const
{
    CXString option;
    // The result of the call is not examined: whatever is in the string afterwards is the answer,
    // and callers take an empty one to mean that no option is selected.
    m_printTicketAccess.GetCurrentValueOptionFeature(ticketName, option);
    return option;
}

CXString DataModelLessFeatureAccess::GetTicketOptionIfSupported(Feature feature) const
{
    const CXString name = FindSupportedTicketName(feature);
    return name.IsEmpty() ? CXString() : GetTicketOption(name);
}

// Unlike the option readers, this asks under the dictionary's name alone, without the second names
// and without a check that the ticket supports the feature.
CXString DataModelLessFeatureAccess::GetTicketString(Feature feature) const
{
    CXString text;
    m_printTicketAccess.GetCurrentValueStringFeature(GetFeaturePrintTicketName(feature), text);
    return text;
}

// The value that the dictionary gives to the option that the ticket selects.
std::optional<tagValueEnum> DataModelLessFeatureAccess::FindTicketValue(Feature feature) const
{
    const CPString option(GetTicketOptionIfSupported(feature));
    // An unsupported feature and a ticket without a selection both arrive as an empty option, and
    // neither is looked up. The empty result differs from a row whose value is VAL_UNSPECIFIED, so
    // a caller can tell whether to ask another carrier.
    const NativeXmlConfigOptionValueEntry* row =
        option.isEmpty() ? nullptr : m_optionValueDictionary->TryGetPrintTicketOption(feature, option);
    return row ? std::optional(row->valueEnum) : std::nullopt;
}

std::optional<DataModelLessFeatureAccess::TextSetting>
DataModelLessFeatureAccess::FindPublicSetting(Feature feature) const
{
    TextSetting setting;
    const HRESULT hr = m_publicDocSettingsParser->GetCurrentValueAsStringForNoravPublicDocSettingsFeature(
        GetFeatureCpssName(feature), setting.specified, setting.text);
    // Success codes other than S_OK, such as S_FALSE, count as no setting too, so a plain
    // SUCCEEDED test would not do the same.
    return hr == S_OK ? std::optional(setting) : std::nullopt;
}

// A keyword that the dictionary lacks leaves the value as it is, and still sets its flag.
bool DataModelLessFeatureAccess::TryGetOptionValueFromNoravPublicDocSettings(Feature feature,
                                                                             SimpleOptionValue& value) const
{
    const std::optional<TextSetting> setting = FindPublicSetting(feature);
    if (!setting)
    {
        return false;
    }
    const NativeXmlConfigCpssOptionValueEntry* row =
        m_cpssOptionValueDictionary->TryGetCpssOption(feature, CPString(setting->text));
    // Both parts are stored as given. With {false, VAL_JOB_TYPE_NORMAL_PRINT} passed in, a
    // specified setting whose keyword is unknown gives {true, VAL_JOB_TYPE_NORMAL_PRINT}; with a
    // default value passed in it gives {true, VAL_UNSPECIFIED}, which GetValuePlusSpecifiedState
    // still reports as VAL_UNSPECIFIED.
    value = {setting->specified, row ? row->valueEnum : value.GetValue()};
    return true;
}

void DataModelLessFeatureAccess::SetPublicSetting(Feature feature, const CXString& syntax, bool specified,
                                                  const CXString& text)
{
    m_publicDocSettingsParser->SetCurrentValueAsStringForNoravPublicDocSettingsFeature(GetFeatureCpssName(feature),
                                                                                       syntax, specified, text);
}

// The reader may be null, so the methods below go through this test, directly or by way of
// GetCollection, before they use it.
bool DataModelLessFeatureAccess::HasAttributeBytes() const
{
    return m_attributeBytesReader && !m_attributeBytesReader->IsAttributeBytesListEmpty();
}

const AttributeBytesIndexedList& DataModelLessFeatureAccess::GetCollection(Feature collection) const
{
    // OrEmpty puts an empty list in place of a null pointer, so callers can go on to look up a
    // member without a test of their own.
    return OrEmpty(HasAttributeBytes() ? m_attributeBytesReader->GetCollectionFromAttributeBytes(collection) : nullptr);
}

const AttributeBytesIndexedList& DataModelLessFeatureAccess::GetCollection(Feature collection, Feature member) const
{
    return OrEmpty(GetCollection(collection).GetCollection(member));
}

SimpleOptionValue DataModelLessFeatureAccess::TryGetOptionValueFromAttributeBytesIfExists(Feature feature) const
{
    bool found = false;
    const tagValueEnum value = HasAttributeBytes()
                                   ? m_attributeBytesReader->GetOptionValueFromAttributeBytes(feature, &found)
                                   : VAL_UNSPECIFIED;
    // Without attribute bytes this is {false, VAL_UNSPECIFIED}. With them, the flag tells whether
    // the feature was found there, whatever the value is.
    return {found, value};
}

SimpleOptionValue DataModelLessFeatureAccess::TryGetOptionValueFromAttributeBytesIfExists(Feature collection,
                                                                                          Feature member) const
{
    bool found = false;
    // No test for attribute bytes is needed here, because GetCollection then yields an empty list
    // to search.
    const tagValueEnum value = GetCollection(collection).GetOptionValue(member, &found);
    return {found, value};
}

int DataModelLessFeatureAccess::TryGetIntegerValueFromAttributeBytesIfExists(Feature feature, bool& found) const
{
    // Cleared first because the reader is not called when there are no attribute bytes, and the
    // caller's old flag would otherwise survive.
    found = false;
    return HasAttributeBytes() ? m_attributeBytesReader->GetIntegerValueFromAttributeBytes(feature, &found) : 0;
}

int DataModelLessFeatureAccess::TryGetIntegerValueFromAttributeBytesIfExists(Feature collection, Feature member,
                                                                             bool& found) const
{
    return GetCollection(collection).GetIntegerValue(member, &found);
}

Dimension DataModelLessFeatureAccess::TryGetDimensionValueFromAttributeBytesIfExists(Feature feature, bool& found) const
{
    found = false;
    return HasAttributeBytes() ? m_attributeBytesReader->GetDimensionValueFromAttributeBytes(feature, &found)
                               : Dimension();
}

CXString DataModelLessFeatureAccess::TryGetStringValueFromAttributeBytesIfExists(Feature feature, bool& found) const
{
    found = false;
    return HasAttributeBytes() ? m_attributeBytesReader->GetStringValueFromAttributeBytes(feature, &found) : CXString();
}

bool DataModelLessFeatureAccess::TryGetIsSpecifiedFromAttributeBytesIfExists(Feature feature) const
{
    return HasAttributeBytes() && m_attributeBytesReader->IsSpecifiedInAttributeBytes(feature);
}
