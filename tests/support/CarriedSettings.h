// Writes the two parameters in which vendor settings travel inside a ticket, for the body of a SchemaXml ticket:
//
//     LoadTicket(PublicSettings("<sides>one-sided</sides>") +
//                CompleteSettings({{FEAT_BOOKLET, AttributeBytesValue::Option(VAL_BOOKLET_ON)}}));
#pragma once

#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "Strings/ByteBuffer.h"

#include <string>

namespace CarriedSettings
{

// A blob with these document properties.
ByteBuffer MakeBlob(const AttributeBytesIndexedList& settings);

std::string CompleteSettings(const AttributeBytesIndexedList& settings);
std::string CompleteSettingsBytes(const ByteBuffer& blob);

// From the elements below the root, and from the whole text, which need not be XML.
std::string PublicSettings(const std::string& elements);
std::string PublicSettingsText(const std::string& text);

} // namespace CarriedSettings
