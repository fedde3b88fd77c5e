// A view of one node of a parsed XML document: an element, an attribute, or a piece of text.
//
// Views are cheap to copy, and each keeps its document alive. Whatever finds nothing answers an invalid view, which
// reads as empty and finds nothing in turn, so look-ups can be chained; editing through it throws. Comments and
// processing instructions are passed over. Failures are thrown as CPComException.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CXString.h"
#include "com/CComPtr.h"
#include "xml/XmlDom.h"

#include <vector>

class NV_UTILITIES_API XmlDomNode
{
public:
    XmlDomNode() = default;
    explicit XmlDomNode(IXMLDOMNode* node);

    bool IsValid() const;
    bool IsElement() const;

    // The qualified name; "#text" or "#cdata-section" for text.
    CXString GetName() const;

    // The text in and below the node, or an attribute's value. It is trimmed, except in a CDATA section, in an
    // attribute and under xml:space="preserve".
    CXString GetTextValue() const;
    void SetTextValue(const CXString& text);

    // The node's markup.
    CXString GetXml() const;

    // These three see elements and text alike.
    XmlDomNode GetFirstChild() const;
    XmlDomNode GetNextSibling() const;
    unsigned int GetNumberOfChildren() const;

    std::vector<XmlDomNode> GetChildElements() const;

    // The first child element of that name. An empty name finds none.
    XmlDomNode FindNamedChildElementNode(const CXString& name) const;

    // The first element of that name, in document order, at most `maxDepth` levels down; 0 sets no limit.
    XmlDomNode FindNamedChildElementNodeRecursive(const CXString& name, unsigned int maxDepth = 0) const;

    bool HasAttribute(const CXString& name) const;
    // Empty for an absent attribute.
    CXString GetAttributeValue(const CXString& name) const;
    void SetAttribute(const CXString& name, const CXString& value);
    void RemoveAttribute(const CXString& name);

    // Moves `child` here from wherever it is, another document included. Its views follow it.
    void AppendChild(const XmlDomNode& child);

    // Answers the removed node, or an invalid view when `child` is no child of this node.
    XmlDomNode RemoveChild(const XmlDomNode& child);

private:
    IXMLDOMNode& RequireNode() const;
    CComPtr<IXMLDOMElement> RequireElement() const;
    XmlDomNode FindAttribute(const CXString& name) const;

    CComPtr<IXMLDOMNode> m_node;
};
