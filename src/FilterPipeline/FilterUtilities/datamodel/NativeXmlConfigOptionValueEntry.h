// A row of the option-value dictionary: one value of a feature, with its names in the queue's XML configuration and in
// a print ticket. A name between underscores stands where the value has none of its own.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Strings/CPString.h"
#include "foundation/Export.h"

struct NV_FILTER_UTILITIES_API NativeXmlConfigOptionValueEntry
{
    NativeXmlConfigOptionValueEntry(CPString xmlConfig, CPString printTicket, DataModelIds::tagFeatureEnum feature,
                                    CPString featureName, DataModelIds::tagValueEnum value, CPString valueName)
        : xmlConfigName(std::move(xmlConfig)), printTicketName(std::move(printTicket)), featureEnum(feature),
          featureEnumName(std::move(featureName)), valueEnum(value), valueEnumName(std::move(valueName))
    {}

    CPString xmlConfigName;
    CPString printTicketName; // without a namespace prefix
    DataModelIds::tagFeatureEnum featureEnum;
    CPString featureEnumName; // such as "DataModelIds::FEAT_COLOR_EFFECTS"
    DataModelIds::tagValueEnum valueEnum;
    CPString valueEnumName; // such as "DataModelIds::VAL_COLOR_EFFECTS_GRAYSCALE"
};
