// DOM calls that answer their result and throw their failure as CPComException. Internal to the library.
// A null node or list throws E_POINTER; what is not found is a null pointer.
#pragma once

#include "com/CComPtr.h"
#include "xml/XmlDom.h"

#include <vector>

namespace DomNodes
{

using Nodes = std::vector<CComPtr<IXMLDOMNode>>;

// The expression is evaluated with the node as its context.
CComPtr<IXMLDOMNode> SelectNode(IXMLDOMNode* context, const CComBSTR& query);
Nodes SelectNodes(IXMLDOMNode* context, const CComBSTR& query);

// The result stays whole while its nodes are being removed from their document.
Nodes ItemsOf(IXMLDOMNodeList* list);
Nodes ChildNodes(IXMLDOMNode* parent);
// The children with that name, whatever their prefix.
Nodes ChildrenNamed(IXMLDOMNode* parent, LPCWSTR baseName);
Nodes AttributesOf(IXMLDOMNode* element);
CComPtr<IXMLDOMNode> FindAttribute(IXMLDOMNode* element, LPCWSTR name);

// The name without its prefix.
CComBSTR BaseNameOf(IXMLDOMNode* node);
// The text of an element with all its descendants, or of an attribute.
CComBSTR TextOf(IXMLDOMNode* node);

void Append(IXMLDOMNode* parent, IXMLDOMNode* child);

} // namespace DomNodes
