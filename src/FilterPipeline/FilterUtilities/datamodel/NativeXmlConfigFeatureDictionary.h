// The process-wide dictionary of the driver's features, by XML-configuration name and by identifier.
// Get it with GetInstance. It never changes, so any thread may read it.
#pragma once

#include "datamodel/DictionaryIndexes.h"
#include "datamodel/SingletonBase.h"

class NV_FILTER_UTILITIES_API NativeXmlConfigFeatureDictionary final
    : public SingletonBase<NativeXmlConfigFeatureDictionary>
{
public:
    ~NativeXmlConfigFeatureDictionary() override;

    const NativeXmlConfigFeatureNameIndex* GetNameIndex() const;
    const NativeXmlConfigFeatureEnumIndex* GetFeatureEnumIndex() const;

    bool HasFeature(const DataModelIds::tagFeatureEnum& feature) const;

private:
    friend SingletonBase;

    NativeXmlConfigFeatureDictionary();

    Dictionary<NativeXmlConfigFeatureEntry> m_dictionary;
    const NativeXmlConfigFeatureNameIndex* m_nameIndex = nullptr;
    const NativeXmlConfigFeatureEnumIndex* m_featureEnumIndex = nullptr;
};

template <>
SingletonBase<NativeXmlConfigFeatureDictionary>::State SingletonBase<NativeXmlConfigFeatureDictionary>::s_state;
