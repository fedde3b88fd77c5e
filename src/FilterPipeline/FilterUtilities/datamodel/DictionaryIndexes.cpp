#include "datamodel/DictionaryIndexes.h"

CPString NativeXmlConfigFeatureNameIndex::GetKey(const NativeXmlConfigFeatureEntry& entry, unsigned, bool*) const
{
    return entry.xmlConfigName;
}

DataModelIds::tagFeatureEnum NativeXmlConfigFeatureEnumIndex::GetKey(const NativeXmlConfigFeatureEntry& entry, unsigned,
                                                                     bool*) const
{
    return entry.featureEnum;
}

DataModelIds::tagValueEnum NativeXmlConfigOptionValueEnumIndex::GetKey(const NativeXmlConfigOptionValueEntry& entry,
                                                                       unsigned, bool*) const
{
    return entry.valueEnum;
}

CPString
NativeXmlConfigOptionValueFeatureEnumAndXmlConfigNameIndex::GetKey(const NativeXmlConfigOptionValueEntry& entry,
                                                                   unsigned, bool*) const
{
    return MakeKey(entry.featureEnum, entry.xmlConfigName);
}

CPString
NativeXmlConfigOptionValueFeatureEnumAndPrintTicketNameIndex::GetKey(const NativeXmlConfigOptionValueEntry& entry,
                                                                     unsigned, bool*) const
{
    return MakeKey(entry.featureEnum, entry.printTicketName);
}

CPString NativeXmlConfigCpssOptionFeatureEnumAndValueEnumIndex::MakeKey(DataModelIds::tagFeatureEnum feature,
                                                                        DataModelIds::tagValueEnum value)
{
    return InternalNoravCP::formatToCPString("%.5d%.5d", feature, value);
}

CPString NativeXmlConfigCpssOptionFeatureEnumAndValueEnumIndex::GetKey(const NativeXmlConfigCpssOptionValueEntry& entry,
                                                                       unsigned, bool*) const
{
    return MakeKey(entry.featureEnum, entry.valueEnum);
}

CPString
NativeXmlConfigCpssOptionValueFeatureEnumAndCpssNameIndex::GetKey(const NativeXmlConfigCpssOptionValueEntry& entry,
                                                                  unsigned, bool*) const
{
    return MakeKey(entry.featureEnum, entry.cpssName);
}
