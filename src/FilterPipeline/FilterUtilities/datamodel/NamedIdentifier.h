// For the dictionaries' tables: NAMED(FEAT_JOB_TYPE) gives an identifier together with its name as text.
#pragma once

#include "DataModelIds/DataModelIds.h"

template <class Identifier>
struct NamedIdentifier
{
    Identifier id;
    const char* name;
};

using NamedFeature = NamedIdentifier<DataModelIds::tagFeatureEnum>;
using NamedValue = NamedIdentifier<DataModelIds::tagValueEnum>;

// clang-format off
#define NAMED(member) {DataModelIds::member, "DataModelIds::" #member}
// clang-format on
