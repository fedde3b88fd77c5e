// The process-wide dictionary of the CPSS keywords of option values: by feature and value, and by feature and keyword.
// Get it with GetInstance. It never changes, so any thread may read it.
#pragma once

#include "datamodel/DictionaryIndexes.h"
#include "datamodel/SingletonBase.h"

class NV_FILTER_UTILITIES_API NativeXmlConfigCpssOptionValueDictionary final
    : public SingletonBase<NativeXmlConfigCpssOptionValueDictionary>
{
public:
    using ValueEnumIndex = NativeXmlConfigCpssOptionFeatureEnumAndValueEnumIndex;
    using CpssNameIndex = NativeXmlConfigCpssOptionValueFeatureEnumAndCpssNameIndex;

    ~NativeXmlConfigCpssOptionValueDictionary() override;

    const ValueEnumIndex* GetFeatureEnumAndValueEnumIndex() const;
    const CpssNameIndex* GetFeatureEnumAndCpssNameIndex() const;

    bool HasCpssOption(DataModelIds::tagFeatureEnum feature, const CPString& keyword) const;
    // Both answer null without a row.
    const NativeXmlConfigCpssOptionValueEntry* TryGetCpssOption(DataModelIds::tagFeatureEnum feature,
                                                                const CPString& keyword) const;
    const NativeXmlConfigCpssOptionValueEntry* TryGetCpssOption(DataModelIds::tagFeatureEnum feature,
                                                                DataModelIds::tagValueEnum value) const;

private:
    friend SingletonBase;

    NativeXmlConfigCpssOptionValueDictionary();

    Dictionary<NativeXmlConfigCpssOptionValueEntry> m_dictionary;
    const ValueEnumIndex* m_valueEnumIndex = nullptr;
    const CpssNameIndex* m_cpssNameIndex = nullptr;
};

template <>
SingletonBase<NativeXmlConfigCpssOptionValueDictionary>::State
    SingletonBase<NativeXmlConfigCpssOptionValueDictionary>::s_state;
