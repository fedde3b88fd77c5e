// The value of one attribute-bytes entry: content of one of six kinds, and whether the user specified it.
// A value that is not specified still has content, such as the choice that a switched-off control would return to.
// Values are immutable, so copies share a nested collection.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "LowLevelFacilities/Export.h"
#include "Numbers/Dimension.h"
#include "Strings/CXString.h"

#include <memory>
#include <variant>

class AttributeBytesIndexedList;

class NV_UTILITIES_API AttributeBytesValue
{
public:
    // An option that the user made and named, and that therefore has no value identifier.
    struct NewOptionValueId
    {
        CXString name;
    };

    using CollectionPtr = std::shared_ptr<const AttributeBytesIndexedList>;
    using Content = std::variant<DataModelIds::tagValueEnum, int, Dimension, CXString, NewOptionValueId, CollectionPtr>;

    // Each makes a specified value, but for the option VAL_UNSPECIFIED.
    static AttributeBytesValue Option(DataModelIds::tagValueEnum option);
    static AttributeBytesValue Integer(int integer);
    static AttributeBytesValue Length(const Dimension& length);
    static AttributeBytesValue String(const CXString& text);
    static AttributeBytesValue NewOption(const CXString& name);
    static AttributeBytesValue Collection(AttributeBytesIndexedList members);

    AttributeBytesValue WithSpecified(bool specified) const;

    bool IsSpecified() const { return m_specified; }
    const Content& GetContent() const { return m_content; }

private:
    AttributeBytesValue(Content content, bool specified);

    Content m_content;
    bool m_specified;
};
