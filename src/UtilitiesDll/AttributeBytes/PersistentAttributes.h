// Turns the settings blob that travels in a print ticket into raw lists, one per namespace, and back.
// Any user can write the blob, so all of it is checked on the way in. docs/attribute-bytes.md has the layout.
#pragma once

#include "AttributeBytes/AttributeBytesNameSpaces.h"
#include "Strings/ByteBuffer.h"

// The generation of the driver that wrote a blob. A reader takes every minor version of its own major one.
struct DriverVersion
{
    BYTE majorVersion = 1;
    BYTE minorVersion = 0;
};

class NV_UTILITIES_API PersistentAttributes
{
public:
    PersistentAttributes() = default;

    // Throws CPException for a damaged blob. With `headerOnly` the namespaces are neither checked nor kept.
    // `writtenBy` may be null.
    PersistentAttributes(const ByteBuffer& state, bool headerOnly, DriverVersion* writtenBy);

    static AttributeBytesNameSpacesId GetDataModelDocPropNameSpaceId();

    // A namespace that the blob lacks gives the empty list.
    void GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId nameSpace, AttributeBytesRawList& list) const;

    // Replaces the namespaces of the set and keeps all others.
    void SetAttributeBytesNameSpaces(const AttributeBytesNameSpaces& nameSpaces);

    ByteBuffer GetPersistentAttributesState() const;

private:
    DriverVersion m_version;
    AttributeBytesNameSpaces m_nameSpaces;
};
