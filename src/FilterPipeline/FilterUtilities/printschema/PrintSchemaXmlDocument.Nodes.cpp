// Finding, reading, changing and deleting nodes.

#include "printschema/PrintSchemaXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/DomNodes.h"
#include "printschema/PrintTicketQueryBuilder.h"
#include "printschema/SchemaText.h"

using namespace PrintSchema;
using SchemaText::Qualified;

PrintTicketQueryBuilder PrintSchemaXmlDocument::NewQuery(LPCWSTR initialQuery) const
{
    THROW_HR_IF(E_PENDING, !m_dom);
    return {m_frameworkPrefix, initialQuery};
}

CComPtr<IXMLDOMNode> PrintSchemaXmlDocument::SelectFirst(const PrintTicketQueryBuilder& query) const
{
    return DomNodes::SelectNode(RequireDom(), query.GetQuery());
}

CComPtr<IXMLDOMNode> PrintSchemaXmlDocument::FindChild(IXMLDOMNode* parent, LPCWSTR elementName) const
{
    return parent ? DomNodes::SelectNode(parent, Qualified(m_frameworkPrefix, elementName)) : nullptr;
}

HRESULT PrintSchemaXmlDocument::GetNode(LPCWSTR query, IXMLDOMNode** node) const
{
    THROW_HR_IF(E_POINTER, !node);
    THROW_HR_IF(E_PENDING, !m_dom);
    *node = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(query));

    THROW_IF_FAILED(m_dom->selectSingleNode(CComBSTR(query), node));
    return *node ? S_OK : S_FALSE;
}

HRESULT PrintSchemaXmlDocument::GetNodes(LPCWSTR elementName, IXMLDOMNodeList** nodes) const
{
    THROW_HR_IF(E_POINTER, !nodes);
    THROW_HR_IF(E_FAIL, IsEmpty(elementName));

    CComBSTR query(L"//");
    query += Qualified(m_frameworkPrefix, elementName).View();
    THROW_IF_FAILED(RequireDom()->selectNodes(query, nodes));
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::GetFeatureNodeIfExists(LPCWSTR namePrefix, LPCWSTR featureName,
                                                       IXMLDOMNode** feature) const
{
    THROW_HR_IF(E_POINTER, !feature);

    PrintTicketQueryBuilder query = NewQuery();
    query.AddFeature(namePrefix, featureName);
    return GetNode(query.GetQuery(), feature);
}

void PrintSchemaXmlDocument::GetFeatureNode(LPCWSTR namePrefix, LPCWSTR featureName, IXMLDOMNode** feature) const
{
    THROW_HR_IF(E_FAIL, GetFeatureNodeIfExists(namePrefix, featureName, feature) != S_OK);
}

HRESULT PrintSchemaXmlDocument::GetAttributeValue(IXMLDOMNode* node, LPCWSTR attributeName, BSTR* value) const
{
    THROW_HR_IF(E_POINTER, !node || !value);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(attributeName));

    const CComPtr<IXMLDOMNode> attribute = DomNodes::FindAttribute(node, attributeName);
    RETURN_HR_IF(S_FALSE, !attribute);

    *value = DomNodes::TextOf(attribute).Detach();
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::QueryNode(LPCWSTR query) const
{
    THROW_HR_IF(E_INVALIDARG, IsEmpty(query));

    CComPtr<IXMLDOMNode> node;
    return GetNode(query, &node) == S_OK ? S_OK : E_ELEMENT_NOT_FOUND;
}

HRESULT PrintSchemaXmlDocument::QueryNodeValue(LPCWSTR query, BSTR* value) const
{
    THROW_HR_IF(E_POINTER, !value);
    *value = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(query));

    return GetNodeValue(query, value) == S_OK ? S_OK : E_ELEMENT_NOT_FOUND;
}

HRESULT PrintSchemaXmlDocument::QueryNodeValue(LPCWSTR query, int* value) const
{
    THROW_HR_IF(E_POINTER, !value);

    CComBSTR text;
    RETURN_IF_FAILED(QueryNodeValue(query, &text));
    *value = SchemaText::ToInteger(text);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::QueryNodeValue(LPCWSTR query, float* value) const
{
    THROW_HR_IF(E_POINTER, !value);

    CComBSTR text;
    RETURN_IF_FAILED(QueryNodeValue(query, &text));
    *value = SchemaText::ToReal(text);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::GetNodeValue(LPCWSTR query, BSTR* value) const
{
    THROW_HR_IF(E_POINTER, !value);
    SysFreeString(std::exchange(*value, nullptr));
    THROW_HR_IF(E_INVALIDARG, IsEmpty(query));

    const CComPtr<IXMLDOMNode> holder = FindValueHolder(query);
    RETURN_HR_IF(S_FALSE, !holder);

    CComBSTR text = DomNodes::TextOf(holder);
    *value = IsEmpty(text) ? nullptr : text.Detach();
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::SetNodeValue(LPCWSTR query, LPCWSTR value)
{
    const CComPtr<IXMLDOMNode> holder = FindValueHolder(query);
    RETURN_HR_IF(S_FALSE, !holder);

    THROW_IF_FAILED(holder->put_nodeTypedValue(CComVariant(value)));
    return S_OK;
}

// The element whose text is the value of the selected node, if there is one.
CComPtr<IXMLDOMNode> PrintSchemaXmlDocument::FindValueHolder(LPCWSTR query) const
{
    CComPtr<IXMLDOMNode> node;
    GetNode(query, &node);
    if (CComPtr<IXMLDOMNode> value = FindChild(node, VALUE_ELEMENT_NAME))
    {
        return value;
    }

    const CComPtr<IXMLDOMNode> init = FindParameterInit(FindChild(node, PARAM_REF_ELEMENT_NAME));
    const CComPtr<IXMLDOMNode> initValue = FindChild(init, VALUE_ELEMENT_NAME);
    return initValue ? initValue : init;
}

CComPtr<IXMLDOMNode> PrintSchemaXmlDocument::FindParameterInit(IXMLDOMNode* reference) const
{
    CComBSTR name;
    if (!reference || GetAttributeValue(reference, NAME_ATTRIBUTE_NAME, &name) != S_OK)
    {
        return nullptr;
    }

    // The name is the ticket's own text, of any length, so it is kept out of the query.
    CComPtr<IXMLDOMNodeList> inits;
    GetNodes(PARAM_INIT_ELEMENT_NAME, &inits);
    for (IXMLDOMNode* init : DomNodes::ItemsOf(inits))
    {
        CComBSTR initName;
        if (GetAttributeValue(init, NAME_ATTRIBUTE_NAME, &initName) == S_OK && initName == name)
        {
            return init;
        }
    }
    return nullptr;
}

HRESULT PrintSchemaXmlDocument::SetOptionNodeAttributeValue(LPCWSTR query, LPCWSTR value, LPCWSTR attributeName)
{
    CComPtr<IXMLDOMNode> feature;
    GetNode(query, &feature);
    const CComPtr<IXMLDOMNode> option = FindChild(feature, OPTION_ELEMENT_NAME);
    RETURN_HR_IF(S_FALSE, !option);

    const CComPtr<IXMLDOMNode> attribute = DomNodes::FindAttribute(option, attributeName);
    RETURN_HR_IF(S_FALSE, !attribute);

    THROW_IF_FAILED(attribute->put_nodeValue(CComVariant(value)));
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::DeleteNode(IXMLDOMNode* node)
{
    THROW_HR_IF(E_POINTER, !node);

    CComPtr<IXMLDOMNode> parent;
    THROW_IF_FAILED(node->get_parentNode(&parent));
    RETURN_HR_IF(S_FALSE, !parent);

    CComPtr<IXMLDOMNode> removed;
    THROW_IF_FAILED(parent->removeChild(node, &removed));
    THROW_HR_IF(E_FAIL, !removed);
    return S_OK;
}

HRESULT PrintSchemaXmlDocument::DeleteFeatureNodeIfExists(LPCWSTR namePrefix, LPCWSTR featureName)
{
    CComPtr<IXMLDOMNode> feature;
    return GetFeatureNodeIfExists(namePrefix, featureName, &feature) == S_OK ? DeleteNode(feature) : S_FALSE;
}

HRESULT PrintSchemaXmlDocument::DeleteFeatureNodeIfADuplicateExists(LPCWSTR namePrefix, LPCWSTR featureName)
{
    PrintTicketQueryBuilder query = NewQuery();
    query.AddFeature(namePrefix, featureName);
    const DomNodes::Nodes features = DomNodes::SelectNodes(m_dom, query.GetQuery());
    return features.size() > 1 ? DeleteNode(features.front()) : S_OK;
}

HRESULT PrintSchemaXmlDocument::DeletePrivateFeatures(LPCWSTR namespaceUri)
{
    THROW_HR_IF(E_INVALIDARG, IsEmpty(namespaceUri));

    CComBSTR prefix;
    RETURN_HR_IF(S_FALSE, GetPrefixFromURI(namespaceUri, &prefix) != S_OK);

    CComPtr<IXMLDOMNodeList> features;
    GetNodes(FEATURE_ELEMENT_NAME, &features);
    for (IXMLDOMNode* feature : DomNodes::ItemsOf(features))
    {
        CComBSTR name;
        GetAttributeValue(feature, NAME_ATTRIBUTE_NAME, &name);
        if (name.View().starts_with(prefix.View()))
        {
            DeleteNode(feature);
        }
    }
    return S_FALSE;
}

HRESULT PrintSchemaXmlDocument::DeletePropertyNodesIfExist(LPCWSTR namePrefix, LPCWSTR propertyName)
{
    THROW_HR_IF(E_FAIL, IsEmpty(propertyName));

    PrintTicketQueryBuilder query = NewQuery();
    query.AddProperty(namePrefix, propertyName);
    for (IXMLDOMNode* property : DomNodes::SelectNodes(m_dom, query.GetQuery()))
    {
        DeleteNode(property);
    }
    return S_OK;
}
