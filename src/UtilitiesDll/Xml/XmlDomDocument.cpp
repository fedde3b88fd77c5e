#include "Xml/XmlDomDocument.h"

#include "LowLevelFacilities/Throw.h"

XmlDomDocument::XmlDomDocument(IXMLDOMDocument& document) : m_document(&document) {}

XmlDomNode XmlDomDocument::GetRootElement() const
{
    CComPtr<IXMLDOMElement> root;
    THROW_IF_FAILED(m_document->get_documentElement(&root));
    return XmlDomNode(root);
}

XmlDomNode XmlDomDocument::CreateElement(const CXString& name) const
{
    CComPtr<IXMLDOMElement> element;
    THROW_IF_FAILED(m_document->createElement(name.ToBstr(), &element));
    return XmlDomNode(element);
}

XmlDomNode XmlDomDocument::CreateTextNode(const CXString& text) const
{
    CComPtr<IXMLDOMText> node;
    THROW_IF_FAILED(m_document->createTextNode(text.ToBstr(), &node));
    return XmlDomNode(node);
}

XmlDomNode XmlDomDocument::CreateCDataSection(const CXString& text) const
{
    CComPtr<IXMLDOMCDATASection> section;
    THROW_IF_FAILED(m_document->createCDATASection(text.ToBstr(), &section));
    return XmlDomNode(section);
}
