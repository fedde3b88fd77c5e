// A set of raw lists, one for each component that keeps settings in the blob.
#pragma once

#include "AttributeBytes/AttributeBytesRawList.h"

#include <cstdint>
#include <map>

enum class AttributeBytesNameSpacesId : std::uint32_t
{
    DataModelDocumentProperties = 1,
};

class AttributeBytesNameSpaces
{
public:
    using Lists = std::map<AttributeBytesNameSpacesId, AttributeBytesRawList>;

    void SetNameSpaceAttributes(AttributeBytesNameSpacesId nameSpace, const AttributeBytesRawList& list)
    {
        m_lists.insert_or_assign(nameSpace, list);
    }

    const Lists& GetLists() const { return m_lists; }

private:
    Lists m_lists;
};
