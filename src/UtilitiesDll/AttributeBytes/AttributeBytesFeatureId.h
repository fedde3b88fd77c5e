// The key of an entry in an attribute-bytes list: the number of a data-model feature.
#pragma once

#include "DataModelIds/DataModelIds.h"

#include <cstdint>

class AttributeBytesFeatureId
{
public:
    constexpr AttributeBytesFeatureId(DataModelIds::tagFeatureEnum feature)
        : m_number(static_cast<std::uint32_t>(feature))
    {}

    constexpr explicit AttributeBytesFeatureId(std::uint32_t number) : m_number(number) {}

    constexpr std::uint32_t GetNumber() const { return m_number; }

    constexpr bool operator==(const AttributeBytesFeatureId&) const = default;

private:
    std::uint32_t m_number;
};
