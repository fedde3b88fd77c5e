// Features, their options and their scored properties.

#include "printschema/PrintTicketXmlDocument.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "LowLevelFacilities/Throw.h"
#include "printschema/DomNodes.h"
#include "printschema/PrintTicketQueryBuilder.h"
#include "printschema/SchemaText.h"

using namespace PrintSchema;
using SchemaText::Qualified;

namespace
{

constexpr char kEmptyTicket[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<psf:PrintTicket)"
    R"( xmlns:psf="http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework")"
    R"( xmlns:psk="http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords")"
    R"( xmlns:pskv11="http://schemas.microsoft.com/windows/2013/05/printing/printschemakeywordsv11")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
    R"( xmlns:xsd="http://www.w3.org/2001/XMLSchema")"
    R"( version="1" xmlns:nk="%s"></psf:PrintTicket>)";

HRESULT AbsenceAsNotFound(HRESULT result)
{
    return result == S_FALSE ? E_ELEMENT_NOT_FOUND : result;
}

} // namespace

PrintTicketXmlDocument::PrintTicketXmlDocument(IXMLDOMDocument2* dom) : PrintSchemaXmlDocument(PRINTTICKET_NAME, dom) {}

PrintTicketXmlDocument::PrintTicketXmlDocument(IStream* stream) : PrintSchemaXmlDocument(PRINTTICKET_NAME, stream) {}

PrintTicketXmlDocument::PrintTicketXmlDocument(const CXString& xml) : PrintSchemaXmlDocument(PRINTTICKET_NAME, xml) {}

CXString PrintTicketXmlDocument::GetBoilerplateForEmptyPrintTicket()
{
    return InternalNoravCP::formatToCXString(kEmptyTicket, USER_KEYWORDS_URI);
}

void PrintTicketXmlDocument::DebugDumpXmlToFileInTempDirectory(const CXString& /*fileName*/) const {}

const CComBSTR& PrintTicketXmlDocument::KeywordPrefix(bool isPublic) const
{
    return isPublic ? m_keywordsPrefix : m_userKeywordsPrefix;
}

PrintTicketQueryBuilder PrintTicketXmlDocument::FeatureQuery(LPCWSTR featureName, bool featureIsPublic) const
{
    PrintTicketQueryBuilder query = NewQuery();
    query.AddFeature(KeywordPrefix(featureIsPublic), featureName);
    return query;
}

CComBSTR PrintTicketXmlDocument::ScoredPropertyQuery(LPCWSTR featureName, bool featureIsPublic,
                                                     LPCWSTR propertyName) const
{
    PrintTicketQueryBuilder query = FeatureQuery(featureName, featureIsPublic);
    query.AddScoredProperty(m_keywordsPrefix, propertyName);
    return query.GetQuery();
}

HRESULT PrintTicketXmlDocument::FeaturePresent(LPCWSTR featureName, bool featureIsPublic, IXMLDOMNode** feature) const
{
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName));

    CComPtr<IXMLDOMNode> unwanted;
    return AbsenceAsNotFound(
        GetFeatureNodeIfExists(KeywordPrefix(featureIsPublic), featureName, feature ? feature : &unwanted));
}

HRESULT PrintTicketXmlDocument::GetFeatureOption(LPCWSTR featurePrefix, LPCWSTR featureName, BSTR* optionName,
                                                 BSTR* optionPrefix) const
{
    THROW_HR_IF(E_POINTER, !optionName);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName));

    PrintTicketQueryBuilder query = NewQuery();
    query.AddFeature(featurePrefix, featureName);
    query.AddOption();
    const CComPtr<IXMLDOMNode> option = SelectFirst(query);
    RETURN_HR_IF(E_ELEMENT_NOT_FOUND, !option);

    CComBSTR name;
    size_t prefixLength = 0;
    if (GetAttributeValue(option, NAME_ATTRIBUTE_NAME, &name) == S_OK)
    {
        const size_t colon = name.View().find(L':');
        THROW_HR_IF(E_FAIL, colon == std::wstring_view::npos);
        prefixLength = colon + 1;
    }

    CComBSTR prefix = SchemaText::Result(name.View().substr(0, prefixLength));
    *optionName = SchemaText::Result(name.View().substr(prefixLength)).Detach();
    if (optionPrefix)
    {
        *optionPrefix = prefix.Detach();
    }
    return S_OK;
}

HRESULT PrintTicketXmlDocument::GetSubFeatureOption(LPCWSTR featureName, bool featureIsPublic, LPCWSTR subFeatureName,
                                                    bool subFeatureIsPublic, BSTR* optionName) const
{
    THROW_HR_IF(E_POINTER, !optionName);
    *optionName = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName) || IsEmpty(subFeatureName));

    PrintTicketQueryBuilder query = FeatureQuery(featureName, featureIsPublic);
    query.AddFeature(KeywordPrefix(subFeatureIsPublic), subFeatureName);
    query.AddOption();
    return QueryNodeOption(query.GetQuery(), optionName);
}

HRESULT PrintTicketXmlDocument::QueryNodeOption(LPCWSTR query, BSTR* optionName) const
{
    THROW_HR_IF(E_POINTER, !optionName);
    *optionName = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(query));

    CComPtr<IXMLDOMNode> option;
    RETURN_HR_IF(E_ELEMENT_NOT_FOUND, GetNode(query, &option) != S_OK);

    CComBSTR name;
    RETURN_HR_IF(E_ELEMENT_NOT_FOUND, GetAttributeValue(option, NAME_ATTRIBUTE_NAME, &name) != S_OK);

    *optionName = StripKeywordNamespace(name).Detach();
    return S_OK;
}

// Cuts out the first public keywords prefix that the name holds, or failing that the first private one.
CComBSTR PrintTicketXmlDocument::StripKeywordNamespace(const CComBSTR& name) const
{
    THROW_HR_IF(E_INVALIDARG, IsEmpty(name));

    std::wstring stripped(name.View());
    for (const std::wstring_view prefix : {m_keywordsPrefix.View(), m_userKeywordsPrefix.View()})
    {
        const size_t position = stripped.find(prefix);
        if (!prefix.empty() && position != std::wstring::npos)
        {
            stripped.erase(position, prefix.size());
            break;
        }
    }
    return SchemaText::Result(stripped);
}

HRESULT PrintTicketXmlDocument::GetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName,
                                                       BSTR* value) const
{
    THROW_HR_IF(E_POINTER, !value);
    *value = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName) || IsEmpty(propertyName));

    return QueryNodeValue(ScoredPropertyQuery(featureName, featureIsPublic, propertyName), value);
}

HRESULT PrintTicketXmlDocument::GetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName,
                                                       int* value) const
{
    THROW_HR_IF(E_POINTER, !value);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName) || IsEmpty(propertyName));

    return QueryNodeValue(ScoredPropertyQuery(featureName, featureIsPublic, propertyName), value);
}

HRESULT PrintTicketXmlDocument::GetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName,
                                                       float* value) const
{
    THROW_HR_IF(E_POINTER, !value);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName) || IsEmpty(propertyName));

    return QueryNodeValue(ScoredPropertyQuery(featureName, featureIsPublic, propertyName), value);
}

HRESULT PrintTicketXmlDocument::SetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName,
                                                       int value)
{
    const CComBSTR query = ScoredPropertyQuery(featureName, featureIsPublic, propertyName);
    return AbsenceAsNotFound(SetNodeValue(query, SchemaText::FromUnsigned(value)));
}

HRESULT PrintTicketXmlDocument::SetChildNodeOptionAttributeValue(LPCWSTR featureName, bool featureIsPublic,
                                                                 LPCWSTR attributeName, LPCWSTR value)
{
    const CComBSTR query = FeatureQuery(featureName, featureIsPublic).GetQuery();
    return AbsenceAsNotFound(SetOptionNodeAttributeValue(query, value, attributeName));
}

HRESULT PrintTicketXmlDocument::SetFeatureOption(LPCWSTR featureName, bool featureIsPublic, LPCWSTR optionName,
                                                 bool optionIsPublic)
{
    return SetChildNodeOptionAttributeValue(featureName, featureIsPublic, NAME_ATTRIBUTE_NAME,
                                            Qualified(KeywordPrefix(optionIsPublic), optionName));
}

HRESULT PrintTicketXmlDocument::CreateFeatureOptionPair(LPCWSTR featureName, bool featureIsPublic,
                                                        IXMLDOMElement** feature, IXMLDOMElement** option) const
{
    THROW_HR_IF(E_POINTER, !feature || !option);
    *feature = nullptr;
    *option = nullptr;
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName));

    *feature = NewNamedElement(FEATURE_ELEMENT_NAME, KeywordPrefix(featureIsPublic), featureName).Detach();
    *option = NewElement(OPTION_ELEMENT_NAME).Detach();
    DomNodes::Append(*feature, *option);
    return S_OK;
}

HRESULT PrintTicketXmlDocument::CreateFeatureOptionPair(LPCWSTR featureName, bool featureIsPublic, LPCWSTR optionName,
                                                        bool optionIsPublic, IXMLDOMElement** feature,
                                                        IXMLDOMElement** option) const
{
    THROW_HR_IF(E_POINTER, !feature || !option);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(featureName) || IsEmpty(optionName));

    CreateFeatureOptionPair(featureName, featureIsPublic, feature, option);
    SetName(*option, KeywordPrefix(optionIsPublic), optionName);
    return S_OK;
}

HRESULT PrintTicketXmlDocument::AppendToElement(LPCWSTR elementName, IXMLDOMNode* node)
{
    THROW_HR_IF(E_POINTER, !node);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(elementName));

    CComPtr<IXMLDOMNode> element;
    RETURN_HR_IF(E_ELEMENT_NOT_FOUND, GetNode(Qualified(m_frameworkPrefix, elementName), &element) != S_OK);
    return element->appendChild(node, nullptr);
}

HRESULT PrintTicketXmlDocument::DeleteProperty(LPCWSTR name)
{
    THROW_HR_IF(E_INVALIDARG, IsEmpty(name));

    PrintTicketQueryBuilder query = NewQuery();
    query.AddProperty(m_frameworkPrefix, name);
    const CComPtr<IXMLDOMNode> property = SelectFirst(query);
    return property ? DeleteNode(property) : S_FALSE;
}
