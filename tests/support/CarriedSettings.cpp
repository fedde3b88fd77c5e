/*
 * Packs settings into the two ticket parameters. Indexed settings become a raw list, then a
 * namespace, then a serialized state, which travels as Base64 text; public settings travel as XML
 * text. The variants that take bytes or text skip the packing, so a caller can also carry content
 * that is malformed.
 */
#include "support/CarriedSettings.h"

#include "AttributeBytes/PersistentAttributes.h"
#include "Strings/CPString.h"
#include "Strings/NoravUtilities.h"
#include "support/SchemaXml.h"

namespace CarriedSettings
{

ByteBuffer MakeBlob(const AttributeBytesIndexedList& settings)
{
    AttributeBytesRawList rawList;
    rawList.ImportFromIndexedList(settings);
    AttributeBytesNameSpaces nameSpaces;
    // The settings are filed under the namespace id of the document properties.
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), rawList);
    PersistentAttributes attributes;
    attributes.SetAttributeBytesNameSpaces(nameSpaces);
    return attributes.GetPersistentAttributesState();
}

std::string CompleteSettings(const AttributeBytesIndexedList& settings)
{
    return CompleteSettingsBytes(MakeBlob(settings));
}

std::string CompleteSettingsBytes(const ByteBuffer& blob)
{
    const CPString base64(NoravUtilities::ToBase64(blob));
    return SchemaXml::ParameterInit("nk:JobNoravCompleteDocSettings", SchemaXml::Value(base64.utf8Bytes()));
}

std::string PublicSettings(const std::string& elements)
{
    // Adds the root element, so callers give only what goes inside it.
    return PublicSettingsText("<NoravPublicDocSettings>" + elements + "</NoravPublicDocSettings>");
}

std::string PublicSettingsText(const std::string& text)
{
    return SchemaXml::ParameterInit("nk:JobNoravPublicDocSettings", SchemaXml::Value(text));
}

} // namespace CarriedSettings
