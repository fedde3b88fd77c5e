// Creating and inserting elements.

#include "printschema/PrintSchemaXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/DomNodes.h"
#include "printschema/SchemaText.h"

using namespace PrintSchema;
using SchemaText::Qualified;

namespace
{

template <typename Interface>
CComPtr<Interface> CreateNode(IXMLDOMDocument2* dom, DOMNodeType type, LPCWSTR name, LPCWSTR namespaceUri)
{
    CComPtr<IXMLDOMNode> node;
    THROW_IF_FAILED(
        dom->createNode(CComVariant(static_cast<LONG>(type)), CComBSTR(name), CComBSTR(namespaceUri), &node));

    CComPtr<Interface> typed;
    THROW_IF_FAILED(node.QueryInterface(&typed));
    return typed;
}

} // namespace

HRESULT PrintSchemaXmlDocument::AppendXMLAttribute(IXMLDOMElement* element, LPCWSTR name, LPCWSTR namespaceUri,
                                                   LPCWSTR value) const
{
    THROW_HR_IF(E_INVALIDARG, !element || !name || !value);

    const auto attribute = CreateNode<IXMLDOMAttribute>(RequireDom(), NODE_ATTRIBUTE, name, namespaceUri);
    THROW_IF_FAILED(attribute->put_value(CComVariant(value)));
    THROW_IF_FAILED(element->setAttributeNode(attribute, nullptr));
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateXMLElement(LPCWSTR name, LPCWSTR namespaceUri, IXMLDOMElement** element) const
{
    THROW_HR_IF(E_INVALIDARG, !name || !namespaceUri);

    auto created = CreateNode<IXMLDOMElement>(RequireDom(), NODE_ELEMENT, name, namespaceUri);
    if (element)
    {
        *element = created.Detach();
    }
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateCDATASectionXMLElement(LPCWSTR text, IXMLDOMNode** section) const
{
    THROW_HR_IF(E_INVALIDARG, !text);

    CComPtr<IXMLDOMCDATASection> created;
    THROW_IF_FAILED(RequireDom()->createCDATASection(CComBSTR(text), &created));
    if (section)
    {
        *section = created.Detach();
    }
    return S_OK;
}

CComPtr<IXMLDOMElement> PrintSchemaXmlDocument::NewElement(LPCWSTR elementName) const
{
    CComPtr<IXMLDOMElement> element;
    CreateXMLElement(Qualified(m_frameworkPrefix, elementName), FRAMEWORK_URI, &element);
    return element;
}

CComPtr<IXMLDOMElement> PrintSchemaXmlDocument::NewNamedElement(LPCWSTR elementName, LPCWSTR namePrefix,
                                                                LPCWSTR name) const
{
    CComPtr<IXMLDOMElement> element = NewElement(elementName);
    SetName(element, namePrefix, name);
    return element;
}

void PrintSchemaXmlDocument::SetName(IXMLDOMElement* element, LPCWSTR namePrefix, LPCWSTR name) const
{
    AppendXMLAttribute(element, NAME_ATTRIBUTE_NAME, nullptr, Qualified(namePrefix, name));
}

void PrintSchemaXmlDocument::AppendValue(IXMLDOMElement* parent, LPCWSTR type, LPCWSTR value) const
{
    const CComPtr<IXMLDOMElement> element = NewElement(VALUE_ELEMENT_NAME);
    if (type)
    {
        AppendXMLAttribute(element, Qualified(m_schemaInstancePrefix, SCHEMA_TYPE), SCHEMA_INST_URI,
                           Qualified(m_schemaPrefix, type));
    }
    THROW_IF_FAILED(element->put_text(CComBSTR(value)));
    DomNodes::Append(parent, element);
}

void PrintSchemaXmlDocument::AppendTypedProperty(IXMLDOMElement* parent, MsPrintTicketNamespacesEnum nameSpace,
                                                 LPCWSTR name, LPCWSTR type, LPCWSTR value) const
{
    CComPtr<IXMLDOMElement> property;
    CreateProperty(nameSpace, name, type, value, &property);
    DomNodes::Append(parent, property);
}

void PrintSchemaXmlDocument::AppendChildToRootNode(IXMLDOMElement* child)
{
    THROW_HR_IF(E_POINTER, !child);
    THROW_HR_IF(E_PENDING, !m_root);
    DomNodes::Append(m_root, child);
}

void PrintSchemaXmlDocument::AppendChild(IXMLDOMElement* parent, IXMLDOMElement* child)
{
    DomNodes::Append(parent, child);
}

HRESULT PrintSchemaXmlDocument::CreateProperty(MsPrintTicketNamespacesEnum nameSpace, LPCWSTR name,
                                               IXMLDOMElement** property) const
{
    THROW_HR_IF(E_POINTER, !property);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(name));

    *property = NewNamedElement(PROPERTY_ELEMENT_NAME, GetNsPrefix(nameSpace), name).Detach();
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateProperty(MsPrintTicketNamespacesEnum nameSpace, LPCWSTR name, LPCWSTR type,
                                               LPCWSTR value, IXMLDOMElement** property) const
{
    THROW_HR_IF(E_POINTER, !property);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(type));

    CreateProperty(nameSpace, name, property);
    AppendValue(*property, type, value);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateScoredProperty(LPCWSTR name, IXMLDOMElement** property) const
{
    THROW_HR_IF(E_POINTER, !property);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(name));

    *property = NewNamedElement(SCORED_PROP_ELEMENT_NAME, m_keywordsPrefix, name).Detach();
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateScoredProperty(LPCWSTR name, LPCWSTR type, LPCWSTR value,
                                                     IXMLDOMElement** property) const
{
    THROW_HR_IF(E_POINTER, !property);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(type) || IsEmpty(value));

    CreateScoredProperty(name, property);
    AppendValue(*property, type, value);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateScoredProperty(LPCWSTR name, IXMLDOMNode* child, IXMLDOMElement** property) const
{
    THROW_HR_IF(E_POINTER, !child);

    CreateScoredProperty(name, property);
    DomNodes::Append(*property, child);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::CreateStringScoredProperty(LPCWSTR name, LPCWSTR value, IXMLDOMElement** property) const
{
    return CreateScoredProperty(name, SCHEMA_STRING, value, property);
}

HRESULT PrintSchemaXmlDocument::CreateIntegerScoredProperty(LPCWSTR name, int value, IXMLDOMElement** property) const
{
    return CreateScoredProperty(name, SCHEMA_INTEGER, SchemaText::FromInteger(value), property);
}

HRESULT PrintSchemaXmlDocument::CreateRealScoredProperty(LPCWSTR name, float value, IXMLDOMElement** property) const
{
    return CreateScoredProperty(name, SCHEMA_DECIMAL, SchemaText::FromReal(value), property);
}

void PrintSchemaXmlDocument::CreateParameterRef(LPCWSTR namePrefix, LPCWSTR name, IXMLDOMElement** reference) const
{
    THROW_HR_IF(E_POINTER, !reference);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(namePrefix) || IsEmpty(name));

    *reference = NewNamedElement(PARAM_REF_ELEMENT_NAME, namePrefix, name).Detach();
}

void PrintSchemaXmlDocument::CreateParameterRefScoredProperty(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR parameterPrefix,
                                                              LPCWSTR parameterName, IXMLDOMElement** property) const
{
    THROW_HR_IF(E_POINTER, !property);

    CComPtr<IXMLDOMElement> reference;
    CreateParameterRef(parameterPrefix, parameterName, &reference);
    *property = NewNamedElement(SCORED_PROP_ELEMENT_NAME, namePrefix, name).Detach();
    DomNodes::Append(*property, reference);
}

void PrintSchemaXmlDocument::AppendChildIntegerProperty(IXMLDOMElement* parent, MsPrintTicketNamespacesEnum nameSpace,
                                                        LPCWSTR name, int value)
{
    THROW_HR_IF(E_INVALIDARG, !parent);
    AppendTypedProperty(parent, nameSpace, name, SCHEMA_INTEGER, SchemaText::FromInteger(value));
}

void PrintSchemaXmlDocument::AppendChildStringProperty(IXMLDOMElement* parent, MsPrintTicketNamespacesEnum nameSpace,
                                                       LPCWSTR name, LPCWSTR value)
{
    THROW_HR_IF(E_INVALIDARG, !parent);
    AppendTypedProperty(parent, nameSpace, name, SCHEMA_STRING, value);
}

void PrintSchemaXmlDocument::AppendChildIntegerScoredProperty(IXMLDOMElement* parent, LPCWSTR name, int value)
{
    THROW_HR_IF(E_INVALIDARG, !parent);

    CComPtr<IXMLDOMElement> property;
    CreateIntegerScoredProperty(name, value, &property);
    AppendChild(parent, property);
}

void PrintSchemaXmlDocument::AppendChildQNameScoredProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR value)
{
    THROW_HR_IF(E_INVALIDARG, !parent);

    CComPtr<IXMLDOMElement> property;
    CreateScoredProperty(name, SCHEMA_QNAME, Qualified(m_keywordsPrefix, value), &property);
    AppendChild(parent, property);
}

void PrintSchemaXmlDocument::AppendChildParameterRefScoredProperty(IXMLDOMElement* parent, LPCWSTR namePrefix,
                                                                   LPCWSTR name, LPCWSTR parameterPrefix,
                                                                   LPCWSTR parameterName)
{
    THROW_HR_IF(E_INVALIDARG, !parent);

    CComPtr<IXMLDOMElement> property;
    CreateParameterRefScoredProperty(namePrefix, name, parameterPrefix, parameterName, &property);
    AppendChild(parent, property);
}
