// The typed getters of an attribute-bytes list, for a class that knows where the list comes from.
// Each answers as its namesake in AttributeBytesIndexedList does.
#pragma once

#include "AttributeBytes/AttributeBytesIndexedList.h"

class NV_UTILITIES_API AttributeBytesReader
{
public:
    virtual ~AttributeBytesReader();

    virtual const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const = 0;

    bool IsAttributeBytesListEmpty() const;
    bool IsSpecifiedInAttributeBytes(AttributeBytesFeatureId feature) const;

    DataModelIds::tagValueEnum GetOptionValueFromAttributeBytes(AttributeBytesFeatureId feature,
                                                                bool* found = nullptr) const;
    int GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    Dimension GetDimensionValueFromAttributeBytes(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    CXString GetStringValueFromAttributeBytes(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    const AttributeBytesIndexedList* GetCollectionFromAttributeBytes(AttributeBytesFeatureId feature) const;
};
