// What the device says: its values, its factory defaults, and the features for which every job must have a value.
#include "featureaccess/DataModelLessFeatureAccess.h"

#include "Device/SimpleDcapParser.h"
#include "datamodel/NativeXmlConfigFeatureEntry.h"

#include <algorithm>

using namespace DataModelIds;

namespace
{

// Whole numbers from the device are taken as hundredths of a millimetre when they stand for
// lengths: 21000 is 210 mm.
constexpr Dimension::Unit kDeviceUnit = Dimension::HundredthMillimetre;

} // namespace

SimpleOptionValue DataModelLessFeatureAccess::GetFactoryDefaultOptionValue(Feature feature) const
{
    bool found = false;
    const CXString keyword =
        m_dcapParser.GetFactoryDefaultValueAsString(GetFeatureEntry(feature).cpssNameWide, found, false);
    // The conversion from a bare value sets the flag, so a missing default and a keyword that the
    // dictionary lacks both come back as unspecified.
    return found ? GetValueEnumFromFeatureAndName(feature, CPString(keyword)) : VAL_UNSPECIFIED;
}

bool DataModelLessFeatureAccess::GetFactoryDefaultIntegerValue(Feature feature, int& value) const
{
    bool found = false;
    // The value is overwritten even when the device has no default, so the caller must go by the
    // result and not by a change in the value.
    value = m_dcapParser.GetFactoryDefaultValueAsInteger(GetFeatureEntry(feature).cpssNameWide, found, false);
    return found;
}

bool DataModelLessFeatureAccess::GetFactoryDefaultDimensionValue(Feature feature, Dimension& value) const
{
    int length = 0;
    const bool found = GetFactoryDefaultIntegerValue(feature, length);
    value.SetValue(length, kDeviceUnit);
    return found;
}

std::vector<tagValueEnum> DataModelLessFeatureAccess::GetSupportedValueEnums(Feature feature,
                                                                             bool searchCollections) const
{
    std::vector<CXString> keywords;
    m_dcapParser.GetSupportedFeatureOrValuesFromDcap(GetFeatureCpssName(feature), keywords, searchCollections);

    std::vector<tagValueEnum> values;
    for (const CXString& keyword : keywords)
    {
        // Keywords that the dictionary cannot translate are left out, so the result can be shorter
        // than the device's list, or empty.
        if (const tagValueEnum value = GetValueEnumFromFeatureAndName(feature, CPString(keyword));
            value != VAL_UNSPECIFIED)
        {
            values.push_back(value);
        }
    }
    return values;
}

bool DataModelLessFeatureAccess::IsEnforced(Feature feature) const
{
    // Both conditions must hold: enforcement is switched on for this object, and the device
    // requires the feature.
    return m_enforceRequiredFeatures && m_dcapParser.IsCpssFeatureRequired(GetFeatureCpssName(feature));
}

// Turns an unspecified value into a specified one for a required feature, and returns whether it
// did. A value already specified is left alone.
bool DataModelLessFeatureAccess::EnforceRequiredOptionFeatureIfNecessary(Feature feature,
                                                                         SimpleOptionValue& value) const
{
    if (value.IsSpecified() || !IsEnforced(feature))
    {
        return false;
    }
    // A carried value wins over the factory default: {false, X} becomes {true, X}, while {false,
    // VAL_UNSPECIFIED} becomes {true, factory default}. If the device names no usable default, the
    // result is {true, VAL_UNSPECIFIED}, so a set flag does not prove that there is a value.
    value = {true,
             value.GetValue() == VAL_UNSPECIFIED ? GetFactoryDefaultOptionValue(feature).GetValue() : value.GetValue()};
    return true;
}

bool DataModelLessFeatureAccess::EnforceRequiredIntegerFeatureIfNecessary(Feature feature, int& value,
                                                                          bool& found) const
{
    if (found || !IsEnforced(feature))
    {
        return false;
    }
    // Zero counts as no value here, so the factory default replaces it; any other number is kept,
    // although it was not marked as found. The flag is set below even if the device has no
    // default.
    if (value == 0)
    {
        GetFactoryDefaultIntegerValue(feature, value);
    }
    found = true;
    return true;
}

bool DataModelLessFeatureAccess::EnforceRequiredDimensionFeatureIfNecessary(Feature feature, Dimension& value,
                                                                            bool& found) const
{
    if (found || !IsEnforced(feature))
    {
        return false;
    }
    // The test is made in the device's unit, so a length that rounds to zero hundredths of a
    // millimetre is also replaced by the default.
    if (value.GetRoundedValue(kDeviceUnit) == 0)
    {
        GetFactoryDefaultDimensionValue(feature, value);
    }
    found = true;
    return true;
}

void DataModelLessFeatureAccess::InitializeHolePunchCapabilityMembers()
{
    // This runs during construction, when no override could answer.
    const auto supports = [this](Feature feature) { return DataModelLessFeatureAccess::IsSupportedFeature(feature); };

    HolePunchCapabilities& can = m_holePunch;
    can.holePunchSupported = supports(FEAT_FINISHING_HOLE_PUNCH);
    can.twoHolePunchFeatureSupported = supports(FEAT_FINISHING_2_HOLE_PUNCH);
    can.threeHolePunchFeatureSupported = supports(FEAT_FINISHING_3_HOLE_PUNCH);
    can.fourHolePunchFeatureSupported = supports(FEAT_FINISHING_4_HOLE_PUNCH);
    can.holePunchCountFeaturesSupported =
        can.twoHolePunchFeatureSupported || can.threeHolePunchFeatureSupported || can.fourHolePunchFeatureSupported;

    // The value list is requested just when the generic feature is supported. Otherwise it stays
    // empty, `offers` answers false, and the counts depend on their own features alone.
    const std::vector<tagValueEnum> values =
        can.holePunchSupported ? GetSupportedValueEnums(FEAT_FINISHING_HOLE_PUNCH, false) : std::vector<tagValueEnum>();
    const auto offers = [&](tagValueEnum value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    // A count is available by either route: as a value of the generic feature or as a feature of
    // its own.
    can.twoHolePunchAvailable = offers(VAL_FINISHING_2_HOLE_PUNCH) || can.twoHolePunchFeatureSupported;
    can.threeHolePunchAvailable = offers(VAL_FINISHING_3_HOLE_PUNCH) || can.threeHolePunchFeatureSupported;
    can.fourHolePunchAvailable = offers(VAL_FINISHING_4_HOLE_PUNCH) || can.fourHolePunchFeatureSupported;

    const bool countsAvailable = can.twoHolePunchAvailable || can.threeHolePunchAvailable || can.fourHolePunchAvailable;
    // If the generic feature offers two holes and no count has its own feature, this is true. As
    // soon as one count has its own feature, it is false, even if the other counts come from the
    // generic one.
    can.holePunchCountsOnlyInGenericFeature = countsAvailable && !can.holePunchCountFeaturesSupported;
    // Plain on and off is assumed just when no count is available by either route, so this and the
    // flag above cannot both be true.
    can.holePunchOnOffOnly = !countsAvailable && offers(VAL_FINISHING_HOLE_PUNCH_ON);
}
