// The setting of an option feature: a value, and whether the job specifies it at all.
// Giving the value alone sets the flag with it, to false exactly for VAL_UNSPECIFIED.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "LowLevelFacilities/DumpArgs.h"
#include "Strings/CPString.h"
#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API SimpleOptionValue
{
public:
    constexpr SimpleOptionValue() = default;

    constexpr SimpleOptionValue(DataModelIds::tagValueEnum value)
        : SimpleOptionValue(value != DataModelIds::VAL_UNSPECIFIED, value)
    {}

    // Stores both as they are given.
    constexpr SimpleOptionValue(bool specified, DataModelIds::tagValueEnum value)
        : m_specified(specified), m_value(value)
    {}

    constexpr bool IsSpecified() const { return m_specified; }

    // The stored value, whatever the flag says.
    constexpr DataModelIds::tagValueEnum GetValue() const { return m_value; }

    // The stored value when it is specified, and VAL_UNSPECIFIED otherwise.
    constexpr DataModelIds::tagValueEnum GetValuePlusSpecifiedState() const
    {
        return m_specified ? m_value : DataModelIds::VAL_UNSPECIFIED;
    }

    // Ignores a request to mark VAL_UNSPECIFIED as specified.
    constexpr void SetIsSpecified(bool specified)
    {
        if (!specified || m_value != DataModelIds::VAL_UNSPECIFIED)
        {
            m_specified = specified;
        }
    }

    constexpr void SetValue(DataModelIds::tagValueEnum value) { *this = SimpleOptionValue(value); }

    constexpr bool operator==(const SimpleOptionValue&) const = default;

    // An option value has nothing to add to a dump.
    void Dump(DumpArgs) const {}

    CPString GetDumpDisplayString() const { return {}; }

private:
    bool m_specified = false;
    DataModelIds::tagValueEnum m_value = DataModelIds::VAL_UNSPECIFIED;
};
