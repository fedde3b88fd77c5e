// Small helpers for the text and the XML that packages are made of. Internal to nv-Platform.
#pragma once

#include "kernel/Types.h"
#include "xml/LibXml.h"

#include <span>

namespace Platform
{

inline bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == '\x7F';
}

// Parses a part whose root must be the given element. Throws PackageError, which calls the part `partName`.
Xml::DocumentPtr ParsePart(std::string_view partName, std::span<const BYTE> markup, std::string_view namespaceUri,
                           std::string_view rootName);

// The children that have this name in their parent's namespace.
std::vector<xmlNode*> ChildrenNamed(const xmlNode& parent, std::string_view localName);

// ` name="value"`, or nothing for an empty value.
std::string AttributeMarkup(std::string_view name, std::string_view value);

// A whole UTF-8 document, from the markup of its root's children.
std::vector<BYTE> PartMarkup(std::string_view namespaceUri, std::string_view rootName, std::string_view children);

} // namespace Platform
