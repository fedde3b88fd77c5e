#include "AttributeBytes/AttributeBytesValue.h"

#include "AttributeBytes/AttributeBytesIndexedList.h"

AttributeBytesValue::AttributeBytesValue(Content content, bool specified)
    : m_content(std::move(content)), m_specified(specified)
{}

AttributeBytesValue AttributeBytesValue::Option(DataModelIds::tagValueEnum option)
{
    return {option, option != DataModelIds::VAL_UNSPECIFIED};
}

AttributeBytesValue AttributeBytesValue::Integer(int integer)
{
    return {integer, true};
}

AttributeBytesValue AttributeBytesValue::Length(const Dimension& length)
{
    return {length, true};
}

AttributeBytesValue AttributeBytesValue::String(const CXString& text)
{
    return {text, true};
}

AttributeBytesValue AttributeBytesValue::NewOption(const CXString& name)
{
    return {NewOptionValueId{name}, true};
}

AttributeBytesValue AttributeBytesValue::Collection(AttributeBytesIndexedList members)
{
    return {std::make_shared<const AttributeBytesIndexedList>(std::move(members)), true};
}

AttributeBytesValue AttributeBytesValue::WithSpecified(bool specified) const
{
    return {m_content, specified};
}
