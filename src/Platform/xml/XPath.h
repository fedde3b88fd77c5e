// XPath 1.0 selection. Each thread keeps one evaluation context and the expressions that it compiled last, so a query
// that was asked before costs only its walk. Selecting never writes to the tree.
#pragma once

#include "xml/LibXml.h"

namespace Platform::Xml
{

// The prefixes that expressions may use.
class SelectionNamespaces
{
public:
    SelectionNamespaces() = default;

    // From declarations as they stand in a start tag. Anything else fails with E_FAIL.
    explicit SelectionNamespaces(std::string_view declarations);

    // The nodes in document order. An expression that is faulty or absurdly long, or whose value is not nodes,
    // fails with E_FAIL.
    std::vector<xmlNode*> Select(xmlNode& context, std::wstring_view expression) const;

private:
    struct Binding
    {
        std::string prefix;
        std::string uri;
    };

    std::vector<Binding> m_bindings;
};

} // namespace Platform::Xml
