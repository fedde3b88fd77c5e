// Reads Print Schema XML into items, and writes tickets back.
#pragma once

#include "tickets/SchemaItem.h"
#include "xml/LibXml.h"

namespace Platform::Tickets
{

struct Declaration
{
    std::string prefix;
    std::string uri;
};

// Each fails with `formatError` and the reason unless the bytes are a document with that root, in which every element
// that needs a name has one. Elements of other vocabularies are passed over.
Xml::DocumentPtr ParseSchemaDocument(std::string_view bytes, std::string_view rootName, HRESULT formatError);
Item ReadItems(const xmlDoc& document, HRESULT formatError);
Item ReadTicket(std::string_view bytes, HRESULT formatError);

// The child element with that kind and name, or null.
xmlNode* FindElement(const xmlNode& parent, Kind kind, const Name& name);

// The prefixes that a document's root declares, and the usual ones for the namespaces of tickets that it lacks.
std::vector<Declaration> DeclarationsOf(const xmlDoc& document);

// An item that needs a namespace beyond `declarations` is left out.
std::string WriteTicket(const Item& ticket, const std::vector<Declaration>& declarations);

} // namespace Platform::Tickets
