/*
 * Wraps the COM calls of the XML DOM so that callers work with smart pointers and vectors instead
 * of HRESULTs and live collections. Queries and child lists pass through ItemsOf, and both they
 * and attribute maps end in Collect, which copies the references out.
 */
#include "printschema/DomNodes.h"

#include "LowLevelFacilities/Throw.h"

namespace DomNodes
{
namespace
{

// A template, because node lists and attribute maps offer the same two calls without sharing an
// interface for them. The vector has its full size before the loop, so each call fills an empty
// pointer in place.
template <typename Collection>
Nodes Collect(Collection* collection)
{
    LONG length = 0;
    THROW_IF_FAILED(collection->get_length(&length));

    Nodes nodes(static_cast<size_t>(length));
    for (LONG index = 0; index < length; ++index)
    {
        THROW_IF_FAILED(collection->get_item(index, &nodes[static_cast<size_t>(index)]));
    }
    return nodes;
}

// The result can be null without an error, since some kinds of node, such as text, have no
// attributes. Callers must test it before use.
CComPtr<IXMLDOMNamedNodeMap> AttributeMapOf(IXMLDOMNode* element)
{
    THROW_HR_IF(E_POINTER, !element);

    CComPtr<IXMLDOMNamedNodeMap> attributes;
    THROW_IF_FAILED(element->get_attributes(&attributes));
    return attributes;
}

} // namespace

CComPtr<IXMLDOMNode> SelectNode(IXMLDOMNode* context, const CComBSTR& query)
{
    THROW_HR_IF(E_POINTER, !context);

    CComPtr<IXMLDOMNode> node;
    THROW_IF_FAILED(context->selectSingleNode(query, &node));
    return node;
}

Nodes SelectNodes(IXMLDOMNode* context, const CComBSTR& query)
{
    THROW_HR_IF(E_POINTER, !context);

    CComPtr<IXMLDOMNodeList> list;
    THROW_IF_FAILED(context->selectNodes(query, &list));
    return ItemsOf(list);
}

Nodes ItemsOf(IXMLDOMNodeList* list)
{
    THROW_HR_IF(E_POINTER, !list);
    return Collect(list);
}

Nodes ChildNodes(IXMLDOMNode* parent)
{
    THROW_HR_IF(E_POINTER, !parent);

    CComPtr<IXMLDOMNodeList> list;
    THROW_IF_FAILED(parent->get_childNodes(&list));
    return ItemsOf(list);
}

// Only the vector loses the other children; the document is not changed.
Nodes ChildrenNamed(IXMLDOMNode* parent, LPCWSTR baseName)
{
    Nodes children = ChildNodes(parent);
    std::erase_if(children, [&](IXMLDOMNode* child) { return BaseNameOf(child) != baseName; });
    return children;
}

Nodes AttributesOf(IXMLDOMNode* element)
{
    const CComPtr<IXMLDOMNamedNodeMap> attributes = AttributeMapOf(element);
    return attributes ? Collect(attributes.p) : Nodes();
}

CComPtr<IXMLDOMNode> FindAttribute(IXMLDOMNode* element, LPCWSTR name)
{
    CComPtr<IXMLDOMNode> attribute;
    if (const CComPtr<IXMLDOMNamedNodeMap> attributes = AttributeMapOf(element))
    {
        THROW_IF_FAILED(attributes->getNamedItem(CComBSTR(name), &attribute));
    }
    return attribute;
}

CComBSTR BaseNameOf(IXMLDOMNode* node)
{
    THROW_HR_IF(E_POINTER, !node);

    CComBSTR name;
    THROW_IF_FAILED(node->get_baseName(&name));
    return name;
}

CComBSTR TextOf(IXMLDOMNode* node)
{
    THROW_HR_IF(E_POINTER, !node);

    CComBSTR text;
    THROW_IF_FAILED(node->get_text(&text));
    return text;
}

// As the DOM defines it, a child that already has a parent is moved here, not copied.
void Append(IXMLDOMNode* parent, IXMLDOMNode* child)
{
    THROW_HR_IF(E_POINTER, !parent || !child);
    THROW_IF_FAILED(parent->appendChild(child, nullptr));
}

} // namespace DomNodes
