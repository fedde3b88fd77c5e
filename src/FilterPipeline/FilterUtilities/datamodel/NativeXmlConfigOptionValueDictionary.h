// The process-wide dictionary of option values: by identifier, by feature and XML-configuration name, and by feature
// and print-ticket name. Get it with GetInstance. It never changes, so any thread may read it.
#pragma once

#include "datamodel/DictionaryIndexes.h"
#include "datamodel/SingletonBase.h"

class NV_FILTER_UTILITIES_API NativeXmlConfigOptionValueDictionary final
    : public SingletonBase<NativeXmlConfigOptionValueDictionary>
{
public:
    using XmlConfigNameIndex = NativeXmlConfigOptionValueFeatureEnumAndXmlConfigNameIndex;
    using PrintTicketNameIndex = NativeXmlConfigOptionValueFeatureEnumAndPrintTicketNameIndex;

    ~NativeXmlConfigOptionValueDictionary() override;

    const NativeXmlConfigOptionValueEnumIndex* GetOptionValueEnumIndex() const;
    const XmlConfigNameIndex* GetFeatureEnumAndXmlConfigNameIndex() const;
    const PrintTicketNameIndex* GetFeatureEnumAndPrintTicketNameIndex() const;

    // Also understands two paper names of older configurations. Throws CPExceptionUnknownKeyRequest without a row.
    const NativeXmlConfigOptionValueEntry& GetEntryByFeatureEnumAndXmlConfigName(DataModelIds::tagFeatureEnum feature,
                                                                                 const CPString& name) const;

    bool HasPrintTicketOption(DataModelIds::tagFeatureEnum feature, const CPString& option) const;
    // Null without a row.
    const NativeXmlConfigOptionValueEntry* TryGetPrintTicketOption(DataModelIds::tagFeatureEnum feature,
                                                                   const CPString& option) const;

private:
    friend SingletonBase;

    NativeXmlConfigOptionValueDictionary();

    Dictionary<NativeXmlConfigOptionValueEntry> m_dictionary;
    const NativeXmlConfigOptionValueEnumIndex* m_optionValueEnumIndex = nullptr;
    const XmlConfigNameIndex* m_xmlConfigNameIndex = nullptr;
    const PrintTicketNameIndex* m_printTicketNameIndex = nullptr;
};

template <>
SingletonBase<NativeXmlConfigOptionValueDictionary>::State SingletonBase<NativeXmlConfigOptionValueDictionary>::s_state;
