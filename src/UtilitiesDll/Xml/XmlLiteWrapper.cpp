/*
 * Parses an XML text into a stored root node and runs the attached path queries against it. The
 * run walks whatever root is stored at that moment, so the load has to come first. Results hold
 * copied texts, not nodes.
 */
#include "Xml/XmlLiteWrapper.h"

#include "LowLevelFacilities/CPException.h"
#include "Xml/MicrosoftXmlParser.h"

#include <span>
#include <utility>

namespace
{

// The first name is matched against the element itself and not its children, so the path Settings,
// address starts at a root called Settings.
void CollectTexts(const XmlDomNode& element, std::span<const CXString> path, std::vector<CXString>& texts)
{
    if (path.empty() || element.GetName() != path.front())
    {
        return;
    }
    if (path.size() == 1)
    {
        texts.push_back(element.GetTextValue());
        return;
    }
    for (const XmlDomNode& child : element.GetChildElements())
    {
        CollectTexts(child, path.subspan(1), texts);
    }
}

} // namespace

CXString XmlLiteWrapper::Result::TryGet(std::size_t index) const
{
    return index < m_texts.size() ? m_texts[index] : CXString();
}

XmlLiteWrapper::Query::Query(const CXString& path) : m_path(path) {}

const XmlLiteWrapper::Result& XmlLiteWrapper::Query::GetResult() const
{
    return m_result;
}

bool XmlLiteWrapper::LoadXmlStringAsReadOnly(const CXString& xml)
{
    try
    {
        MicrosoftXmlParser parser(CXString(), false);
        parser.parse(xml);
        m_root = parser.getDocument().GetRootElement();
    }
    catch (const CPComException&)
    {
        // Without this, queries would still answer from the document loaded before.
        m_root = {};
    }
    return m_root.IsValid();
}

void XmlLiteWrapper::AttachQuery(Query& query)
{
    m_queries.push_back(&query);
}

void XmlLiteWrapper::RunAttachedQueries()
{
    // Emptying the list first makes each attachment good for one run.
    for (Query* query : std::exchange(m_queries, {}))
    {
        query->m_result = {};
        CollectTexts(m_root, query->m_path.Tokenize(L"/"), query->m_result.m_texts);
    }
}
