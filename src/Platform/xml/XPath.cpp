#include "xml/XPath.h"

#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <libxml/globals.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>

namespace Platform::Xml
{
namespace
{

using Nodes = std::vector<xmlNode*>;

// Expressions can hold names from tickets. A name is copied for every node that it is compared with, and then kept.
constexpr std::size_t kMaxExpressionLength = 8192;

// Where the last "//" stands in a path that leads only downwards. Nothing for any other expression, and for a "//"
// that no step precedes.
std::optional<std::size_t> FindInnerDescent(std::wstring_view expression)
{
    std::optional<std::size_t> descent;
    int predicates = 0;
    for (std::size_t i = 0; i < expression.size(); ++i)
    {
        const std::wstring_view rest = expression.substr(i);
        if (rest[0] == L'"' || rest[0] == L'\'')
        {
            i = std::min(expression.find(rest[0], i + 1), expression.size());
        }
        else if (rest[0] == L'[' || rest[0] == L']' || predicates > 0)
        {
            predicates += (rest[0] == L'[') - (rest[0] == L']');
        }
        else if (rest[0] == L'|' || rest[0] == L'(' || rest.starts_with(L"::") || rest.starts_with(L".."))
        {
            return std::nullopt;
        }
        else if (rest.starts_with(L"//") && i > 0 && expression.substr(0, i) != L".")
        {
            descent = i;
        }
    }
    return descent;
}

// libxml2 2.9 crashes when it cannot allocate the state of an evaluation, or its first stack. Blocks that this thread
// has only just freed are the ones that malloc hands out next.
void MakeRoomForEvaluation()
{
    constexpr std::size_t kFirstStackDepth = 10;
    const MemoryPtr<void> state(Allocated(xmlMalloc(sizeof(xmlXPathParserContext))));
    const MemoryPtr<void> stack(Allocated(xmlMalloc(kFirstStackDepth * sizeof(xmlXPathObject*))));
}

class Evaluator
{
public:
    Evaluator()
    {
        const CallScope scope;
        m_context.reset(Allocated(xmlXPathNewContext(nullptr)));

        // Intermediate values are recycled, in libxml2's default numbers.
        xmlXPathContextSetCache(m_context.get(), 1, -1, 0);
        scope.CheckMemory();
    }

    // To descend from several nodes at once, libxml2 compares everything below one with everything below the others.
    // Descending from each of the outermost nodes in turn finds the same, in order and in linear time.
    Nodes Select(std::wstring_view expression, xmlNode& context, std::span<xmlNs*> namespaces)
    {
        Nodes nodes;
        const std::optional<std::size_t> descent = FindInnerDescent(expression);
        if (!descent)
        {
            Evaluate(Compile(expression), context, namespaces, nodes);
            return nodes;
        }

        const Nodes starts = Select(expression.substr(0, *descent), context, namespaces);
        xmlXPathCompExpr& below = Compile(std::wstring(L".").append(expression.substr(*descent)));
        const xmlNode* outermost = nullptr;
        for (xmlNode* start : starts)
        {
            if (!outermost || !Contains(*outermost, *start))
            {
                Evaluate(below, *start, namespaces, nodes);
                outermost = start;
            }
        }
        return nodes;
    }

private:
    using CompiledPtr = std::unique_ptr<xmlXPathCompExpr, Deleter<xmlXPathFreeCompExpr>>;
    using ValuePtr = std::unique_ptr<xmlXPathObject, Deleter<xmlXPathFreeObject>>;

    struct Hash : std::hash<std::wstring_view>
    {
        using is_transparent = void;
    };

    // Expressions can hold names from tickets, so their number has no natural limit.
    static constexpr std::size_t kMaxKept = 512;

    // The result is valid until the next call.
    xmlXPathCompExpr& Compile(std::wstring_view expression)
    {
        if (const auto kept = m_compiled.find(expression); kept != m_compiled.end())
        {
            return *kept->second;
        }
        if (m_compiled.size() == kMaxKept)
        {
            m_compiled.clear();
        }
        const CallScope scope;
        CompiledPtr compiled(xmlXPathCtxtCompile(m_context.get(), Chars(ToUtf8(expression))));
        scope.CheckMemory();
        Check(compiled ? S_OK : E_FAIL);
        return *m_compiled.emplace(expression, std::move(compiled)).first->second;
    }

    // Appends what the expression selects to `nodes`.
    void Evaluate(xmlXPathCompExpr& expression, xmlNode& context, std::span<xmlNs*> namespaces, Nodes& nodes)
    {
        const CallScope scope;
        MakeRoomForEvaluation();
        m_context->doc = context.doc;
        m_context->node = &context;
        m_context->namespaces = namespaces.data();
        m_context->nsNr = static_cast<int>(namespaces.size());
        const ValuePtr value(xmlXPathCompiledEval(&expression, m_context.get()));

        // With namespaces at hand libxml2 would bind them into the next expression that it compiles.
        m_context->namespaces = nullptr;
        m_context->nsNr = 0;

        scope.CheckMemory();
        Check(value && value->type == XPATH_NODESET ? S_OK : E_FAIL);
        if (const xmlNodeSet* set = value->nodesetval)
        {
            // Namespace nodes exist only inside the value.
            std::copy_if(set->nodeTab, set->nodeTab + set->nodeNr, std::back_inserter(nodes),
                         [](const xmlNode* node) { return node->type != XML_NAMESPACE_DECL; });
        }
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
    Check(expression.size() <= kMaxExpressionLength ? S_OK : E_FAIL);

    std::vector<xmlNs> namespaces(m_bindings.size());
    std::vector<xmlNs*> pointers(m_bindings.size());
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
    {
        namespaces[i].prefix = Chars(m_bindings[i].prefix);
        namespaces[i].href = Chars(m_bindings[i].uri);
        pointers[i] = &namespaces[i];
    }

    thread_local Evaluator evaluator;
    return evaluator.Select(expression, context, pointers);
}

} // namespace Platform::Xml
