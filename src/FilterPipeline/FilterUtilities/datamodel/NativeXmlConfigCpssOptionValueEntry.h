// A row of the CPSS option-value dictionary: one value of a feature, with its CPSS keyword.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "Strings/CPString.h"
#include "foundation/Export.h"

struct NV_FILTER_UTILITIES_API NativeXmlConfigCpssOptionValueEntry
{
    NativeXmlConfigCpssOptionValueEntry(CPString keyword, DataModelIds::tagFeatureEnum feature, CPString featureName,
                                        DataModelIds::tagValueEnum value, CPString valueName)
        : cpssName(std::move(keyword)), featureEnum(feature), featureEnumName(std::move(featureName)), valueEnum(value),
          valueEnumName(std::move(valueName))
    {}

    CPString cpssName;
    DataModelIds::tagFeatureEnum featureEnum;
    CPString featureEnumName; // such as "DataModelIds::FEAT_JOB_TYPE"
    DataModelIds::tagValueEnum valueEnum;
    CPString valueEnumName; // such as "DataModelIds::VAL_JOB_TYPE_SECURE_PRINT"
};
