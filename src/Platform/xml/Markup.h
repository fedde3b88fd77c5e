// Turns the nodes of a Tree into text.
#pragma once

#include "xml/Tree.h"

namespace Platform::Xml
{

// The node's XML as UTF-8, which an XML declaration then names as its encoding. Whatever namespace a name uses and the
// written text would not declare is declared where it is needed.
std::string Markup(const xmlNode& node);

// The text in and below the node, without the white space at its ends that is only layout.
std::string TrimmedText(const xmlNode& node);

} // namespace Platform::Xml
