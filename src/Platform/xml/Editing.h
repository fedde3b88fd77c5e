// The DOM's changes to a document's structure, and the rules that keep it well-formed.
// What a rule forbids fails with E_INVALIDARG, before anything has changed.
#pragma once

#include "xml/Document.h"

namespace Platform::Xml
{

// Without `before` the child goes last.
void InsertChild(const NodeRef& parent, const NodeRef& child, const NodeRef* before);
void ReplaceChild(const NodeRef& parent, const NodeRef& newChild, const NodeRef& oldChild);
void RemoveChild(const NodeRef& parent, const NodeRef& child);

// The attribute takes the place of one with the same name, which is answered.
std::optional<NodeRef> SetAttributeNode(const NodeRef& element, const NodeRef& attribute);

// The prefix of a new attribute means what it means at the element.
void SetAttributeValue(const NodeRef& element, std::string_view name, std::string_view value);

// Answers the attribute, if the element had it.
std::optional<NodeRef> RemoveAttribute(const NodeRef& element, std::string_view name);

} // namespace Platform::Xml
