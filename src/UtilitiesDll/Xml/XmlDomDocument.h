// A view of a parsed XML document: it answers the root element and makes new nodes, which stay outside the tree until
// they are appended. Cheap to copy; failures are thrown as CPComException.
#pragma once

#include "Xml/XmlDomNode.h"

class NV_UTILITIES_API XmlDomDocument
{
public:
    explicit XmlDomDocument(IXMLDOMDocument& document);

    // Invalid while nothing is parsed.
    XmlDomNode GetRootElement() const;

    XmlDomNode CreateElement(const CXString& name) const;
    XmlDomNode CreateTextNode(const CXString& text) const;

    // The text may hold "]]>": it is saved as two sections and read back as one.
    XmlDomNode CreateCDataSection(const CXString& text) const;

private:
    CComPtr<IXMLDOMDocument> m_document;
};
