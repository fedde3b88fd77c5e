// Parameter initialisers.

#include "printschema/PrintTicketXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/DomNodes.h"
#include "printschema/PrintTicketQueryBuilder.h"
#include "printschema/SchemaText.h"

#include <set>

using namespace PrintSchema;

void PrintTicketXmlDocument::CreateParameterInit(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR type, LPCWSTR value,
                                                 IXMLDOMElement** init) const
{
    THROW_HR_IF(E_POINTER, !init);
    *init = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(namePrefix) || IsEmpty(name) || IsEmpty(value));

    CComPtr<IXMLDOMElement> created = NewNamedElement(PARAM_INIT_ELEMENT_NAME, namePrefix, name);
    AppendValue(created, type, value);
    *init = created.Detach();
}

void PrintTicketXmlDocument::CreateStringParameterInit(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR value,
                                                       IXMLDOMElement** init) const
{
    CreateParameterInit(namePrefix, name, SCHEMA_STRING, value, init);
}

void PrintTicketXmlDocument::CreateCDATAStringParameterInit(LPCWSTR namePrefix, LPCWSTR name, const CXString& value,
                                                            IXMLDOMElement** init) const
{
    CXString wrapped;
    wrapped.Format(L"<![CDATA[\n%s\n]]>", value);
    CreateStringParameterInit(namePrefix, name, wrapped.GetString(), init);
}

void PrintTicketXmlDocument::CreateIntegerParameterInit(LPCWSTR namePrefix, LPCWSTR name, int value,
                                                        IXMLDOMElement** init) const
{
    CreateParameterInit(namePrefix, name, SCHEMA_INTEGER, SchemaText::FromUnsigned(value), init);
}

void PrintTicketXmlDocument::CreateUntypedParameterInitFromString(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR value,
                                                                  IXMLDOMElement** init) const
{
    CreateParameterInit(namePrefix, name, nullptr, value, init);
}

void PrintTicketXmlDocument::AppendStringParameterInit(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR value)
{
    CComPtr<IXMLDOMElement> init;
    CreateStringParameterInit(namePrefix, name, value, &init);
    AppendChildToRootNode(init);
}

void PrintTicketXmlDocument::AppendIntegerParameterInit(LPCWSTR namePrefix, LPCWSTR name, int value)
{
    CComPtr<IXMLDOMElement> init;
    CreateIntegerParameterInit(namePrefix, name, value, &init);
    AppendChildToRootNode(init);
}

HRESULT PrintTicketXmlDocument::CreateParamRefInitPair(LPCWSTR name, LPCWSTR type, LPCWSTR value,
                                                       IXMLDOMElement** reference, IXMLDOMElement** init) const
{
    THROW_HR_IF(E_POINTER, !reference || !init);
    *reference = nullptr;
    *init = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(name) || IsEmpty(type) || IsEmpty(value));

    *reference = NewNamedElement(PARAM_REF_ELEMENT_NAME, m_keywordsPrefix, name).Detach();
    *init = NewNamedElement(PARAM_INIT_ELEMENT_NAME, m_keywordsPrefix, name).Detach();
    AppendValue(*init, type, value);
    return S_OK;
}

HRESULT PrintTicketXmlDocument::CreateParamRefInitPair(LPCWSTR name, int value, IXMLDOMElement** reference,
                                                       IXMLDOMElement** init) const
{
    return CreateParamRefInitPair(name, SCHEMA_INTEGER, SchemaText::FromInteger(value), reference, init);
}

HRESULT PrintTicketXmlDocument::GetParameterInitNodeIfExists(LPCWSTR namePrefix, LPCWSTR name, IXMLDOMNode** init) const
{
    PrintTicketQueryBuilder query = NewQuery();
    query.AddParameterInit(namePrefix, name);
    return GetNode(query.GetQuery(), init);
}

HRESULT PrintTicketXmlDocument::GetParameterInitValueNodeIfExists(LPCWSTR namePrefix, LPCWSTR name,
                                                                  IXMLDOMNode** value) const
{
    PrintTicketQueryBuilder query = NewQuery();
    query.AddParameterInit(namePrefix, name);
    query.AddValue();
    return GetNode(query.GetQuery(), value);
}

HRESULT PrintTicketXmlDocument::GetStringParameterInitValue(LPCWSTR namePrefix, LPCWSTR name, CXString& value) const
{
    value.Empty();

    CComPtr<IXMLDOMNode> node;
    RETURN_HR_IF(S_FALSE, GetParameterInitValueNodeIfExists(namePrefix, name, &node) != S_OK);

    CComBSTR text;
    RETURN_IF_FAILED(node->get_text(&text));
    value = text;
    return S_OK;
}

HRESULT PrintTicketXmlDocument::DeleteParameterInitNodeIfExists(LPCWSTR namePrefix, LPCWSTR name)
{
    CComPtr<IXMLDOMNode> init;
    return GetParameterInitNodeIfExists(namePrefix, name, &init) == S_OK ? DeleteNode(init) : S_FALSE;
}

HRESULT PrintTicketXmlDocument::DeleteNodeList(IXMLDOMNodeList* nodes)
{
    THROW_HR_IF(E_POINTER, !nodes);

    HRESULT result = S_OK;
    for (IXMLDOMNode* node : DomNodes::ItemsOf(nodes))
    {
        result = DeleteNode(node);
    }
    return result;
}

// Deletes the initialisers that no reference names. One without a name goes only when there is no reference at all.
HRESULT PrintTicketXmlDocument::DeleteParamInitOrphans(IXMLDOMNodeList* references, IXMLDOMNodeList* inits)
{
    THROW_HR_IF(E_POINTER, !references || !inits);

    const DomNodes::Nodes referenceNodes = DomNodes::ItemsOf(references);
    if (referenceNodes.empty())
    {
        return DeleteNodeList(inits);
    }

    CComBSTR name;
    std::set<std::wstring, std::less<>> referenced;
    for (IXMLDOMNode* reference : referenceNodes)
    {
        if (GetAttributeValue(reference, NAME_ATTRIBUTE_NAME, &name) == S_OK)
        {
            referenced.emplace(name.View());
        }
    }
    for (IXMLDOMNode* init : DomNodes::ItemsOf(inits))
    {
        if (GetAttributeValue(init, NAME_ATTRIBUTE_NAME, &name) == S_OK && !referenced.contains(name.View()))
        {
            DeleteNode(init);
        }
    }
    return S_OK;
}
