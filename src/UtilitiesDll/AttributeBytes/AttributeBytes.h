// One entry of an attribute-bytes list: a feature and its value.
#pragma once

#include "AttributeBytes/AttributeBytesFeatureId.h"
#include "AttributeBytes/AttributeBytesValue.h"

#include <utility>

class AttributeBytes
{
public:
    AttributeBytes(AttributeBytesFeatureId feature, AttributeBytesValue value)
        : m_feature(feature), m_value(std::move(value))
    {}

    AttributeBytesFeatureId GetFeatureId() const { return m_feature; }
    const AttributeBytesValue& GetAttributeBytesValue() const { return m_value; }

private:
    AttributeBytesFeatureId m_feature;
    AttributeBytesValue m_value;
};
