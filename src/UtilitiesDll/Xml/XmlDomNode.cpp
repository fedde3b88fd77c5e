#include "Xml/XmlDomNode.h"

#include "LowLevelFacilities/Throw.h"

#include <limits>

namespace
{

DOMNodeType TypeOf(IXMLDOMNode* node)
{
    DOMNodeType type = NODE_INVALID;
    THROW_IF_FAILED(node ? node->get_nodeType(&type) : S_OK);
    return type;
}

CXString ReadText(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*getter)(BSTR*))
{
    CComBSTR text;
    THROW_IF_FAILED(node ? (node->*getter)(&text) : S_OK);
    return text;
}

// Follows one link, and then goes on to the first node that is neither a comment nor a processing instruction.
XmlDomNode Follow(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*link)(IXMLDOMNode**))
{
    CComPtr<IXMLDOMNode> found;
    THROW_IF_FAILED(node ? (node->*link)(&found) : S_OK);
    while (TypeOf(found) == NODE_COMMENT || TypeOf(found) == NODE_PROCESSING_INSTRUCTION)
    {
        const CComPtr<IXMLDOMNode> skipped = found;
        THROW_IF_FAILED(skipped->get_nextSibling(&found));
    }
    return XmlDomNode(found);
}

XmlDomNode FindElement(const XmlDomNode& parent, const CXString& name, unsigned int levels)
{
    for (XmlDomNode child = parent.GetFirstChild(); child.IsValid(); child = child.GetNextSibling())
    {
        if (child.IsElement() && child.GetName() == name)
        {
            return child;
        }
        if (XmlDomNode found = levels > 1 ? FindElement(child, name, levels - 1) : XmlDomNode(); found.IsValid())
        {
            return found;
        }
    }
    return {};
}

} // namespace

XmlDomNode::XmlDomNode(IXMLDOMNode* node) : m_node(node) {}

bool XmlDomNode::IsValid() const
{
    return m_node != nullptr;
}

bool XmlDomNode::IsElement() const
{
    return TypeOf(m_node) == NODE_ELEMENT;
}

CXString XmlDomNode::GetName() const
{
    return ReadText(m_node, &IXMLDOMNode::get_nodeName);
}

CXString XmlDomNode::GetTextValue() const
{
    return ReadText(m_node, &IXMLDOMNode::get_text);
}

void XmlDomNode::SetTextValue(const CXString& text)
{
    THROW_IF_FAILED(RequireNode().put_text(text.ToBstr()));
}

CXString XmlDomNode::GetXml() const
{
    return ReadText(m_node, &IXMLDOMNode::get_xml);
}

XmlDomNode XmlDomNode::GetFirstChild() const
{
    return Follow(m_node, &IXMLDOMNode::get_firstChild);
}

XmlDomNode XmlDomNode::GetNextSibling() const
{
    return Follow(m_node, &IXMLDOMNode::get_nextSibling);
}

unsigned int XmlDomNode::GetNumberOfChildren() const
{
    unsigned int count = 0;
    for (XmlDomNode child = GetFirstChild(); child.IsValid(); child = child.GetNextSibling())
    {
        ++count;
    }
    return count;
}

std::vector<XmlDomNode> XmlDomNode::GetChildElements() const
{
    std::vector<XmlDomNode> elements;
    for (XmlDomNode child = GetFirstChild(); child.IsValid(); child = child.GetNextSibling())
    {
        if (child.IsElement())
        {
            elements.push_back(child);
        }
    }
    return elements;
}

XmlDomNode XmlDomNode::FindNamedChildElementNode(const CXString& name) const
{
    return FindElement(*this, name, 1);
}

XmlDomNode XmlDomNode::FindNamedChildElementNodeRecursive(const CXString& name, unsigned int maxDepth) const
{
    return FindElement(*this, name, maxDepth == 0 ? std::numeric_limits<unsigned int>::max() : maxDepth);
}

bool XmlDomNode::HasAttribute(const CXString& name) const
{
    return FindAttribute(name).IsValid();
}

CXString XmlDomNode::GetAttributeValue(const CXString& name) const
{
    return FindAttribute(name).GetTextValue();
}

void XmlDomNode::SetAttribute(const CXString& name, const CXString& value)
{
    THROW_IF_FAILED(RequireElement()->setAttribute(name.ToBstr(), CComVariant(value.ToBstr())));
}

void XmlDomNode::RemoveAttribute(const CXString& name)
{
    THROW_IF_FAILED(RequireElement()->removeAttribute(name.ToBstr()));
}

void XmlDomNode::AppendChild(const XmlDomNode& child)
{
    THROW_IF_FAILED(RequireNode().appendChild(child.m_node, nullptr));
}

XmlDomNode XmlDomNode::RemoveChild(const XmlDomNode& child)
{
    CComPtr<IXMLDOMNode> removed;
    const HRESULT hr = RequireNode().removeChild(child.m_node, &removed);
    THROW_HR_IF(hr, FAILED(hr) && hr != E_INVALIDARG);
    return XmlDomNode(removed);
}

IXMLDOMNode& XmlDomNode::RequireNode() const
{
    THROW_HR_IF(E_POINTER, !m_node);
    return *m_node;
}

CComPtr<IXMLDOMElement> XmlDomNode::RequireElement() const
{
    CComPtr<IXMLDOMElement> element;
    THROW_IF_FAILED(m_node.QueryInterface(&element));
    return element;
}

XmlDomNode XmlDomNode::FindAttribute(const CXString& name) const
{
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    CComPtr<IXMLDOMNode> attribute;
    THROW_IF_FAILED(m_node ? m_node->get_attributes(&attributes) : S_OK);
    THROW_IF_FAILED(attributes ? attributes->getNamedItem(name.ToBstr(), &attribute) : S_OK);
    return XmlDomNode(attribute);
}
