// The numeric identifiers of the driver's data model: DataModelIds::tagFeatureEnum (FEAT_...) for the features and
// DataModelIds::tagValueEnum (VAL_...) for their option values.
#pragma once

#include "DataModelIds/FeatureEnum.h"
#include "DataModelIds/ValueEnum.h"
