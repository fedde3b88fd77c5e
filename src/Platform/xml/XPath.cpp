#include "xml/XPath.h"

#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <libxml/xpath.h>

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>

namespace Platform::Xml
{
namespace
{

using ValuePtr = std::unique_ptr<xmlXPathObject, Deleter<xmlXPathFreeObject>>;

class Evaluator
{
public:
    Evaluator() : m_context(Allocated(xmlXPathNewContext(nullptr)))
    {
        // Intermediate values are recycled, in libxml2's default numbers.
        xmlXPathContextSetCache(m_context.get(), 1, -1, 0);
    }

    // Null for a faulty expression.
    ValuePtr Evaluate(std::wstring_view expression, xmlNode& node, std::span<xmlNs*> namespaces)
    {
        xmlXPathCompExpr* compiled = Compile(expression);
        m_context->doc = node.doc;
        m_context->node = &node;
        m_context->namespaces = namespaces.data();
        m_context->nsNr = static_cast<int>(namespaces.size());
        ValuePtr value(compiled ? xmlXPathCompiledEval(compiled, m_context.get()) : nullptr);

        // With namespaces at hand libxml2 would bind them into the next expression that it compiles.
        m_context->namespaces = nullptr;
        m_context->nsNr = 0;
        return value;
    }

private:
    using CompiledPtr = std::unique_ptr<xmlXPathCompExpr, Deleter<xmlXPathFreeCompExpr>>;

    struct Hash : std::hash<std::wstring_view>
    {
        using is_transparent = void;
    };

    // Expressions can hold names from tickets, so their number has no natural limit.
    static constexpr std::size_t kMaxKept = 512;

    xmlXPathCompExpr* Compile(std::wstring_view expression)
    {
        if (const auto kept = m_compiled.find(expression); kept != m_compiled.end())
        {
            return kept->second.get();
        }
        if (m_compiled.size() == kMaxKept)
        {
            m_compiled.clear();
        }
        CompiledPtr compiled(xmlXPathCtxtCompile(m_context.get(), Chars(ToUtf8(expression))));
        return compiled ? m_compiled.emplace(expression, std::move(compiled)).first->second.get() : nullptr;
    }

    std::unique_ptr<xmlXPathContext, Deleter<xmlXPathFreeContext>> m_context;
    std::unordered_map<std::wstring, CompiledPtr, Hash, std::equal_to<>> m_compiled;
};

} // namespace

SelectionNamespaces::SelectionNamespaces(std::string_view declarations)
{
    constexpr std::string_view kOpening = "xmlns:";
    while (!(declarations = Trim(declarations)).empty())
    {
        const std::size_t equals = declarations.find('=');
        Check(declarations.starts_with(kOpening) && equals != declarations.npos ? S_OK : E_FAIL);
        const std::string_view prefix = Trim(declarations.substr(kOpening.size(), equals - kOpening.size()));

        const std::string_view quoted = Trim(declarations.substr(equals + 1));
        const std::size_t closing = quoted.find_first_of("\"'") == 0 ? quoted.find(quoted[0], 1) : quoted.npos;
        Check(!prefix.empty() && closing != quoted.npos ? S_OK : E_FAIL);

        m_bindings.push_back({std::string(prefix), std::string(quoted.substr(1, closing - 1))});
        declarations = quoted.substr(closing + 1);
    }
}

std::vector<xmlNode*> SelectionNamespaces::Select(xmlNode& context, std::wstring_view expression) const
{
    std::vector<xmlNs> namespaces(m_bindings.size());
    std::vector<xmlNs*> pointers(m_bindings.size());
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
    {
        namespaces[i].prefix = Chars(m_bindings[i].prefix);
        namespaces[i].href = Chars(m_bindings[i].uri);
        pointers[i] = &namespaces[i];
    }

    const Silence silence;
    thread_local Evaluator evaluator;
    const ValuePtr value = evaluator.Evaluate(expression, context, pointers);
    Check(value && value->type == XPATH_NODESET ? S_OK : E_FAIL);

    std::vector<xmlNode*> nodes;
    if (const xmlNodeSet* set = value->nodesetval)
    {
        // Namespace nodes exist only inside the value.
        std::copy_if(set->nodeTab, set->nodeTab + set->nodeNr, std::back_inserter(nodes),
                     [](const xmlNode* node) { return node->type != XML_NAMESPACE_DECL; });
    }
    return nodes;
}

} // namespace Platform::Xml
