// Composes the XPath expression that selects an element of a PrintTicket or PrintCapabilities document.
//
// Construct it on the document's framework prefix, add steps from the outermost element inwards, and take the text
// with GetQuery. Prefixes include their colon. A name is only ever compared, whatever characters it holds: it cannot
// change the expression. Adding a step without a framework prefix throws E_FAIL.
#pragma once

#include "com/Bstr.h"
#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API PrintTicketQueryBuilder
{
public:
    explicit PrintTicketQueryBuilder(LPCWSTR frameworkPrefix);
    // The initial query "." makes the expression start at the node on which it is evaluated.
    PrintTicketQueryBuilder(LPCWSTR frameworkPrefix, LPCWSTR initialQuery);
    PrintTicketQueryBuilder(const PrintTicketQueryBuilder&) = default;
    PrintTicketQueryBuilder& operator=(const PrintTicketQueryBuilder&) = default;
    virtual ~PrintTicketQueryBuilder();

    // Steps to a descendant, at any depth, of what is selected so far.
    void AddFeature(LPCWSTR namePrefix, LPCWSTR name);
    void AddProperty(LPCWSTR namePrefix, LPCWSTR name);
    void AddScoredProperty(LPCWSTR namePrefix, LPCWSTR name);
    void AddParameterRef(LPCWSTR namePrefix, LPCWSTR name);
    void AddParameterDef(LPCWSTR namePrefix, LPCWSTR name);
    void AddParameterInit(LPCWSTR namePrefix, LPCWSTR name);

    // Steps to a direct child.
    void AddChildProperty(LPCWSTR namePrefix, LPCWSTR name);
    void AddChildPropertyValue(LPCWSTR namePrefix, LPCWSTR name);
    void AddChildOptionName(LPCWSTR namePrefix, LPCWSTR name);
    void AddOption();
    void AddValue();

    void Clear();

    // Frees the string that *query holds and stores a copy of the expression there: null while it is empty.
    void GetQuery(BSTR* query) const;
    CComBSTR GetQuery() const;

private:
    HRESULT AppendStep(LPCWSTR axis, LPCWSTR element, LPCWSTR rest = L"");
    HRESULT AppendNamedStep(LPCWSTR axis, LPCWSTR element, LPCWSTR namePrefix, LPCWSTR name);

    CComBSTR m_query;
    CComBSTR m_frameworkPrefix;
};
