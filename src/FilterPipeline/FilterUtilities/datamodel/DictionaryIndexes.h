// The indexes of the three dictionaries: which fields of a row make its key.
// An option's name is unique only within its feature, so its key starts with the feature; build it with MakeKey.
#pragma once

#include "Dictionary/DictionaryIndexWithUnique.h"
#include "datamodel/NativeXmlConfigCpssOptionValueEntry.h"
#include "datamodel/NativeXmlConfigFeatureEntry.h"
#include "datamodel/NativeXmlConfigOptionValueEntry.h"

template <class Entry>
class TextKeyedIndex : public DictionaryIndexWithUnique<CPString, Entry>
{
public:
    CPString KeyToString(const CPString& key) const override { return key; }
};

template <class Identifier, class Entry>
class IdentifierKeyedIndex : public DictionaryIndexWithUnique<Identifier, Entry>
{
public:
    CPString KeyToString(const Identifier& key) const override { return InternalNoravCP::formatToCPString("%ld", key); }
};

template <class Entry>
class FeatureAndNameKeyedIndex : public TextKeyedIndex<Entry>
{
public:
    // Such as "00036normal-print".
    static CPString MakeKey(DataModelIds::tagFeatureEnum feature, const CPString& name)
    {
        return InternalNoravCP::formatToCPString("%.5d%s", feature, name);
    }
};

class NV_FILTER_UTILITIES_API NativeXmlConfigFeatureNameIndex final : public TextKeyedIndex<NativeXmlConfigFeatureEntry>
{
public:
    CPString GetKey(const NativeXmlConfigFeatureEntry& entry, unsigned, bool*) const override;
};

class NV_FILTER_UTILITIES_API NativeXmlConfigFeatureEnumIndex final
    : public IdentifierKeyedIndex<DataModelIds::tagFeatureEnum, NativeXmlConfigFeatureEntry>
{
public:
    DataModelIds::tagFeatureEnum GetKey(const NativeXmlConfigFeatureEntry& entry, unsigned, bool*) const override;
};

class NV_FILTER_UTILITIES_API NativeXmlConfigOptionValueEnumIndex final
    : public IdentifierKeyedIndex<DataModelIds::tagValueEnum, NativeXmlConfigOptionValueEntry>
{
public:
    DataModelIds::tagValueEnum GetKey(const NativeXmlConfigOptionValueEntry& entry, unsigned, bool*) const override;
};

class NV_FILTER_UTILITIES_API NativeXmlConfigOptionValueFeatureEnumAndXmlConfigNameIndex final
    : public FeatureAndNameKeyedIndex<NativeXmlConfigOptionValueEntry>
{
public:
    CPString GetKey(const NativeXmlConfigOptionValueEntry& entry, unsigned, bool*) const override;
};

class NV_FILTER_UTILITIES_API NativeXmlConfigOptionValueFeatureEnumAndPrintTicketNameIndex final
    : public FeatureAndNameKeyedIndex<NativeXmlConfigOptionValueEntry>
{
public:
    CPString GetKey(const NativeXmlConfigOptionValueEntry& entry, unsigned, bool*) const override;
};

class NV_FILTER_UTILITIES_API NativeXmlConfigCpssOptionFeatureEnumAndValueEnumIndex final
    : public TextKeyedIndex<NativeXmlConfigCpssOptionValueEntry>
{
public:
    // Such as "0003607890".
    static CPString MakeKey(DataModelIds::tagFeatureEnum feature, DataModelIds::tagValueEnum value);

    CPString GetKey(const NativeXmlConfigCpssOptionValueEntry& entry, unsigned, bool*) const override;
};

class NV_FILTER_UTILITIES_API NativeXmlConfigCpssOptionValueFeatureEnumAndCpssNameIndex final
    : public FeatureAndNameKeyedIndex<NativeXmlConfigCpssOptionValueEntry>
{
public:
    CPString GetKey(const NativeXmlConfigCpssOptionValueEntry& entry, unsigned, bool*) const override;
};
