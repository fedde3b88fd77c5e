#include "AttributeBytes/AttributeBytesReader.h"

AttributeBytesReader::~AttributeBytesReader() = default;

bool AttributeBytesReader::IsAttributeBytesListEmpty() const
{
    return GetAttributeBytesIndexedListRef().IsEmpty();
}

bool AttributeBytesReader::IsSpecifiedInAttributeBytes(AttributeBytesFeatureId feature) const
{
    return GetAttributeBytesIndexedListRef().IsSpecified(feature);
}

DataModelIds::tagValueEnum AttributeBytesReader::GetOptionValueFromAttributeBytes(AttributeBytesFeatureId feature,
                                                                                  bool* found) const
{
    return GetAttributeBytesIndexedListRef().GetOptionValue(feature, found);
}

int AttributeBytesReader::GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId feature, bool* found) const
{
    return GetAttributeBytesIndexedListRef().GetIntegerValue(feature, found);
}

Dimension AttributeBytesReader::GetDimensionValueFromAttributeBytes(AttributeBytesFeatureId feature, bool* found) const
{
    return GetAttributeBytesIndexedListRef().GetDimensionValue(feature, found);
}

CXString AttributeBytesReader::GetStringValueFromAttributeBytes(AttributeBytesFeatureId feature, bool* found) const
{
    return GetAttributeBytesIndexedListRef().GetStringValue(feature, found);
}

const AttributeBytesIndexedList*
AttributeBytesReader::GetCollectionFromAttributeBytes(AttributeBytesFeatureId feature) const
{
    return GetAttributeBytesIndexedListRef().GetCollection(feature);
}
