// Finding the root element and the prefixes that it declares.

#include "printschema/PrintSchemaXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/DomNodes.h"
#include "printschema/SchemaText.h"

using namespace PrintSchema;

namespace
{

// Stands for the framework namespace in queries until the document's own prefix is known.
constexpr LPCWSTR kProvisionalFrameworkPrefix = L"psf";
constexpr std::wstring_view kDeclarationStart = L"xmlns:";

CXString WithoutColon(LPCWSTR prefix)
{
    return CXString(prefix).SpanExcluding(L":");
}

// The name of the attribute that declares the prefix.
CComBSTR DeclarationOf(LPCWSTR prefix)
{
    return SchemaText::Qualified(kDeclarationStart.data(), WithoutColon(prefix).GetString());
}

} // namespace

void PrintSchemaXmlDocument::InitInstance()
{
    THROW_HR_IF(E_PENDING, !m_dom);
    THROW_IF_FAILED(m_dom->setProperty(CComBSTR(L"SelectionLanguage"), CComVariant(L"XPath")),
                    "Failed to set SelectionLanguage.");
    THROW_IF_FAILED(BindFrameworkPrefixForQueries(kProvisionalFrameworkPrefix), "Failed to set SelectionLanguage.");

    CXString rootQuery;
    rootQuery.Format(L"//%s:%s", kProvisionalFrameworkPrefix, m_rootName);
    THROW_HR_IF(E_FAIL, GetNode(rootQuery.GetString(), &m_root) != S_OK,
                "Failed to get root node in PrintSchemaXmlDocument constructor!");

    if (GetPrefixFromURI(USER_KEYWORDS_URI, &m_userKeywordsPrefix) == S_OK)
    {
        THROW_IF_FAILED(FixPrivateNameSpacePrefix(), "Failed updating private namespace prefix from %s to %s",
                        m_userKeywordsPrefix, USER_KEYWORDS_NS_PREFIX);
    }
    else
    {
        m_userKeywordsPrefix = SchemaText::Result(BASE_DRIVER_DEFAULT_USER_KEYWORDS_NS_PREFIX);
    }
    GetPrefixFromURI(FRAMEWORK_URI, &m_frameworkPrefix);
    GetPrefixFromURI(KEYWORDS_URI, &m_keywordsPrefix);
    GetPrefixFromURI(SCHEMA_INST_URI, &m_schemaInstancePrefix);
    GetPrefixFromURI(SCHEMA_DEF_URI, &m_schemaPrefix);
    GetPrefixFromURI(KEYWORDSV11_URI, &m_keywordsV11Prefix);

    THROW_HR_IF(E_FAIL, IsEmpty(m_frameworkPrefix));
    THROW_IF_FAILED(BindFrameworkPrefixForQueries(WithoutColon(m_frameworkPrefix)));
}

HRESULT PrintSchemaXmlDocument::BindFrameworkPrefixForQueries(const CXString& prefixWithoutColon)
{
    CXString binding;
    binding.Format(L"xmlns:%s='%s'", prefixWithoutColon, FRAMEWORK_URI);
    return m_dom->setProperty(CComBSTR(L"SelectionNamespaces"), CComVariant(binding.ToBstr()));
}

HRESULT PrintSchemaXmlDocument::GetPrefixFromURI(LPCWSTR namespaceUri, BSTR* prefix) const
{
    THROW_HR_IF(E_POINTER, !prefix);
    THROW_HR_IF(E_INVALIDARG, IsEmpty(namespaceUri));
    THROW_HR_IF(E_PENDING, !m_root);

    for (IXMLDOMNode* attribute : DomNodes::AttributesOf(m_root))
    {
        if (DomNodes::TextOf(attribute) != namespaceUri)
        {
            continue;
        }
        CComBSTR name;
        THROW_IF_FAILED(attribute->get_nodeName(&name));
        THROW_HR_IF(E_FAIL, !name.View().starts_with(kDeclarationStart) || name.View() == kDeclarationStart);

        CComBSTR declared = SchemaText::Result(std::wstring(name.View().substr(kDeclarationStart.size())) + L':');
        SysFreeString(std::exchange(*prefix, declared.Detach()));
        return S_OK;
    }
    return S_FALSE;
}

HRESULT PrintSchemaXmlDocument::FixPrivateNameSpacePrefix()
try
{
    RETURN_HR_IF(S_OK, m_userKeywordsPrefix == USER_KEYWORDS_NS_PREFIX);

    RenamePrivateNames();

    const CComBSTR oldDeclaration = DeclarationOf(m_userKeywordsPrefix);
    const bool wasDeclared = DomNodes::FindAttribute(m_root, oldDeclaration);
    if (wasDeclared)
    {
        DeclareUserKeywordsNamespace();
        CComQIPtr<IXMLDOMElement>(m_root)->removeAttribute(oldDeclaration);
    }
    m_userKeywordsPrefix = USER_KEYWORDS_NS_PREFIX;
    return wasDeclared ? S_OK : S_FALSE;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

// Only name attributes are renamed. A QName in the text of a Value keeps the old prefix.
void PrintSchemaXmlDocument::RenamePrivateNames()
{
    for (IXMLDOMNode* element : DomNodes::SelectNodes(m_root, L"//*[@name]"))
    {
        const CComPtr<IXMLDOMNode> attribute = DomNodes::FindAttribute(element, NAME_ATTRIBUTE_NAME);
        CXString name(DomNodes::TextOf(attribute));
        if (name.Find(m_userKeywordsPrefix) == 0)
        {
            name.Replace(m_userKeywordsPrefix, USER_KEYWORDS_NS_PREFIX);
            THROW_IF_FAILED(attribute->put_nodeValue(CComVariant(name.ToBstr())));
        }
    }
}

void PrintSchemaXmlDocument::DeclareUserKeywordsNamespace()
{
    AppendXMLAttribute(CComQIPtr<IXMLDOMElement>(m_root), DeclarationOf(USER_KEYWORDS_NS_PREFIX), nullptr,
                       USER_KEYWORDS_URI);
}

HRESULT PrintSchemaXmlDocument::AddUserKeywordsNamespaceDefinitionIfMissing()
try
{
    CComBSTR prefix;
    if (GetPrefixFromURI(USER_KEYWORDS_URI, &prefix) == S_FALSE)
    {
        DeclareUserKeywordsNamespace();
    }
    return S_OK;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

CComBSTR PrintSchemaXmlDocument::GetFrameworkNsPrefix() const
{
    return m_frameworkPrefix;
}

CComBSTR PrintSchemaXmlDocument::GetKeywordsNsPrefix() const
{
    return m_keywordsPrefix;
}

CComBSTR PrintSchemaXmlDocument::GetKeywordsV11NsPrefix() const
{
    return m_keywordsV11Prefix;
}

CComBSTR PrintSchemaXmlDocument::GetUserKeywordsNsPrefix() const
{
    return m_userKeywordsPrefix;
}

CComBSTR PrintSchemaXmlDocument::GetNsPrefix(MsPrintTicketNamespacesEnum nameSpace) const
{
    switch (nameSpace)
    {
    case FRAMEWORK_NAMESPACE:
        return m_frameworkPrefix;
    case KEYWORDS_NAMESPACE:
        return m_keywordsPrefix;
    case USER_KEYWORDS_NAMESPACE:
        return m_userKeywordsPrefix;
    }
    THROW_HR(E_INVALIDARG,
             "PrintSchemaXmlDocument::GetNsPrefix() does not have a case in the namspace switch statment for %u.",
             static_cast<unsigned>(nameSpace));
}

bool PrintSchemaXmlDocument::IsKeywordsV11NsPrefixDefined() const
{
    return !IsEmpty(m_keywordsV11Prefix);
}

HRESULT PrintSchemaXmlDocument::GetKeywordAndPrefixFromName(const CXString& name, CXString& keyword,
                                                            MsPrintTicketNamespacesEnum& nameSpace) const
{
    const int prefixLength = name.Find(L':') + 1;
    const CXString prefix = name.Left(prefixLength);
    keyword = name.Mid(prefixLength);
    nameSpace = KEYWORDS_NAMESPACE;
    RETURN_HR_IF(S_OK, prefix.IsEmpty());

    if (prefix.CompareNoCase(m_userKeywordsPrefix) == 0)
    {
        nameSpace = USER_KEYWORDS_NAMESPACE;
        return S_OK;
    }
    return prefix.CompareNoCase(m_keywordsPrefix) == 0 ? S_OK : E_FAIL;
}
