// Read-only path queries on an XML text: load it, attach the queries, run them, and read each query's result.
#pragma once

#include "Xml/XmlDomNode.h"

#include <cstddef>
#include <vector>

class NV_UTILITIES_API XmlLiteWrapper
{
public:
    // The texts of the elements that a query found, in document order.
    class NV_UTILITIES_API Result
    {
    public:
        // Empty when there are not that many.
        CXString TryGet(std::size_t index) const;

    private:
        friend class XmlLiteWrapper;

        std::vector<CXString> m_texts;
    };

    // A path of element names from the root, such as "/Settings/address".
    class NV_UTILITIES_API Query
    {
    public:
        explicit Query(const CXString& path);

        const Result& GetResult() const;

    private:
        friend class XmlLiteWrapper;

        CXString m_path;
        Result m_result;
    };

    // False for malformed XML, in which no query finds anything.
    bool LoadXmlStringAsReadOnly(const CXString& xml);

    // The query must live until RunAttachedQueries, which fills its result and detaches it.
    void AttachQuery(Query& query);
    void RunAttachedQueries();

private:
    XmlDomNode m_root;
    std::vector<Query*> m_queries;
};
