#include "printschema/PrintTicketQueryBuilder.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/PrintSchemaKeywords.h"
#include "printschema/SchemaText.h"

#include <string>

using namespace PrintSchema;

namespace
{

constexpr LPCWSTR kChild = L"/";
constexpr LPCWSTR kDescendant = L"//";

// XPath 1.0 has no escapes, so a text that holds double quotes is put together from the pieces between them.
std::wstring XPathLiteral(std::wstring_view text)
{
    std::wstring literal = L"\"";
    for (const wchar_t character : text)
    {
        if (character == L'"')
        {
            literal += LR"(", '"', ")";
        }
        else
        {
            literal += character;
        }
    }
    literal += L'"';
    return text.find(L'"') == std::wstring_view::npos ? literal : L"concat(" + literal + L")";
}

std::wstring NameTest(LPCWSTR namePrefix, LPCWSTR name)
{
    return L"[@name = " + XPathLiteral(std::wstring(SchemaText::OrEmpty(namePrefix)) + SchemaText::OrEmpty(name)) +
           L"]";
}

} // namespace

PrintTicketQueryBuilder::PrintTicketQueryBuilder(LPCWSTR frameworkPrefix) : m_frameworkPrefix(frameworkPrefix) {}

PrintTicketQueryBuilder::PrintTicketQueryBuilder(LPCWSTR frameworkPrefix, LPCWSTR initialQuery)
    : m_query(initialQuery), m_frameworkPrefix(frameworkPrefix)
{}

PrintTicketQueryBuilder::~PrintTicketQueryBuilder() = default;

void PrintTicketQueryBuilder::AddFeature(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kDescendant, FEATURE_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddProperty(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kDescendant, PROPERTY_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddScoredProperty(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kDescendant, SCORED_PROP_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddParameterRef(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kDescendant, PARAM_REF_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddParameterDef(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kDescendant, PARAM_DEF_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddParameterInit(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kDescendant, PARAM_INIT_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddChildProperty(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kChild, PROPERTY_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddChildPropertyValue(LPCWSTR namePrefix, LPCWSTR name)
{
    const std::wstring rest =
        NameTest(namePrefix, name).append(kChild).append(m_frameworkPrefix.View()).append(VALUE_ELEMENT_NAME);
    THROW_IF_FAILED(AppendStep(kChild, PROPERTY_ELEMENT_NAME, rest.c_str()));
}

void PrintTicketQueryBuilder::AddChildOptionName(LPCWSTR namePrefix, LPCWSTR name)
{
    THROW_IF_FAILED(AppendNamedStep(kChild, OPTION_ELEMENT_NAME, namePrefix, name));
}

void PrintTicketQueryBuilder::AddOption()
{
    THROW_IF_FAILED(AppendStep(kChild, OPTION_ELEMENT_NAME));
}

void PrintTicketQueryBuilder::AddValue()
{
    THROW_IF_FAILED(AppendStep(kChild, VALUE_ELEMENT_NAME));
}

void PrintTicketQueryBuilder::Clear()
{
    m_query.Empty();
}

void PrintTicketQueryBuilder::GetQuery(BSTR* query) const
{
    THROW_HR_IF(E_POINTER, !query);

    SysFreeString(std::exchange(*query, nullptr));
    if (m_query.Length() != 0)
    {
        THROW_IF_FAILED(m_query.CopyTo(query));
    }
}

CComBSTR PrintTicketQueryBuilder::GetQuery() const
{
    CComBSTR query;
    GetQuery(&query);
    return query;
}

HRESULT PrintTicketQueryBuilder::AppendStep(LPCWSTR axis, LPCWSTR element, LPCWSTR rest)
{
    RETURN_HR_IF(E_FAIL, IsEmpty(m_frameworkPrefix));

    std::wstring query(m_query.View());
    query.append(axis).append(m_frameworkPrefix.View()).append(element).append(rest);
    BSTR longer = SysAllocString(query.c_str());
    RETURN_HR_IF(E_OUTOFMEMORY, !longer);

    m_query.Attach(longer);
    return S_OK;
}

HRESULT PrintTicketQueryBuilder::AppendNamedStep(LPCWSTR axis, LPCWSTR element, LPCWSTR namePrefix, LPCWSTR name)
{
    return AppendStep(axis, element, NameTest(namePrefix, name).c_str());
}
