// The operations of the interface that only an implementation with a driver data model can answer.
#include "featureaccess/DataModelLessFeatureAccess.h"

namespace
{

template <typename Value>
bool NotFound(Value& value)
{
    value = Value();
    return false;
}

} // namespace

bool DataModelLessFeatureAccess::GetUnencodedPassword(ByteBuffer&, Feature, Feature, Feature) const
{
    return false;
}

bool DataModelLessFeatureAccess::GetIntegerValue(Feature, Feature, unsigned int, Feature, int& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetIntegerValue(Feature, Feature, Feature, int& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetStringValue(Feature, Feature, unsigned int, Feature, CXString& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetStringValue(Feature, unsigned int, Feature, CXString& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetStringValue(Feature, Feature, CXString& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetStringValue(Feature, Feature, Feature, CXString& value) const
{
    return NotFound(value);
}

SimpleOptionValue DataModelLessFeatureAccess::GetOptionValueWithContext(Feature, Feature, Feature) const
{
    return {};
}

bool DataModelLessFeatureAccess::GetDateTimeValue(Feature, Feature, UtcTime& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetDateTimeValue(Feature, UtcTime& value) const
{
    return NotFound(value);
}

bool DataModelLessFeatureAccess::GetBytesValue(Feature, Feature, Feature, ByteBuffer&) const
{
    return false;
}

bool DataModelLessFeatureAccess::GetBytesValue(Feature, Feature, ByteBuffer&) const
{
    return false;
}

bool DataModelLessFeatureAccess::GetBytesValue(Feature, ByteBuffer&) const
{
    return false;
}

bool DataModelLessFeatureAccess::GetOutputSize(Feature, unsigned int, Dimension&, Dimension&) const
{
    return false;
}

CPString DataModelLessFeatureAccess::GetDumpDisplayString(const SimpleOptionValue&) const
{
    return {};
}
