/*
 * Writes a node and everything below it as XML, and gathers text without the layout white space at
 * its ends. Writer walks the nodes recursively and appends to one string, while a stack of prefix
 * bindings tells it what the text written so far has declared. Where a name's namespace is not
 * bound, it adds a binding and writes the declaration into the same start tag. TextGatherer joins
 * all text first and notes which range must stay, so that the ends are cut once. Neither changes
 * the nodes.
 */
#include "xml/Markup.h"

#include <algorithm>

namespace Platform::Xml
{
namespace
{

// A declaration is held as an attribute without a namespace, named "xmlns" or "xmlns:p". An empty
// prefix means the default namespace, and nullopt an ordinary attribute.
std::optional<std::string_view> PrefixDeclaredBy(const xmlNode& attribute)
{
    return attribute.ns ? std::nullopt : DeclaredPrefix(View(attribute.name));
}

// An attribute can be given any value, but XML allows only these declarations.
bool IsLegalDeclaration(std::string_view prefix, std::string_view uri)
{
    // An empty URI may undo the default namespace but not a prefix: xmlns="" passes and xmlns:p=""
    // does not. The comparison of the two equalities lets "xml" and its URI occur only together.
    return (prefix.empty() || !uri.empty()) && (prefix == "xml") == (uri == kXmlNamespace) && prefix != "xmlns" &&
           uri != kXmlnsNamespace;
}

class Writer
{
public:
    // Moves the text out, so this is the last call on a Writer.
    std::string Take() { return std::move(m_output); }

    void Write(const xmlNode& node)
    {
        switch (node.type)
        {
        case XML_DOCUMENT_NODE:
            return WriteChildren(node);
        case XML_ELEMENT_NODE:
            return WriteElement(node);
        case XML_ATTRIBUTE_NODE:
            return WriteAttribute(QualifiedName(node), Text(node));
        case XML_CDATA_SECTION_NODE:
            return WriteSection(View(node.content));
        case XML_PI_NODE:
            return WriteInstruction(node);
        case XML_COMMENT_NODE:
            m_output.append("<!--").append(View(node.content)).append("-->");
            return;
        default:
            // Escaping ">" as well keeps "]]>" out of plain text, where XML forbids it.
            return AppendEscaped(m_output, View(node.content), kSpecialInText);
        }
    }

private:
    struct Binding
    {
        std::string prefix;
        std::string uri;
    };

    void WriteChildren(const xmlNode& parent)
    {
        for (const xmlNode* child = parent.children; child; child = child->next)
        {
            Write(*child);
        }
    }

    void WriteElement(const xmlNode& element)
    {
        // The stack has three parts while a start tag is written: below `inherited` are the
        // bindings of outer elements, from there to `declared` those of this element's own
        // attributes, and above that the ones that Bind adds for names. WriteAttributes writes the
        // second part, and the loop below writes the third.
        const std::size_t inherited = m_bindings.size();
        BindDeclarations(element);
        const std::size_t declared = m_bindings.size();
        // Kept for the end tag, because asking again could add another binding.
        const std::string name = ElementName(element, inherited);

        m_output.append("<").append(name);
        WriteAttributes(element);
        // This has to follow WriteAttributes, since naming an attribute may add a binding too.
        for (std::size_t i = declared; i < m_bindings.size(); ++i)
        {
            m_output += ' ';
            WriteAttribute(m_bindings[i].prefix.empty() ? "xmlns" : "xmlns:" + m_bindings[i].prefix, m_bindings[i].uri);
        }
        m_output += element.children ? ">" : "/>";
        if (element.children)
        {
            WriteChildren(element);
            m_output.append("</").append(name).append(">");
        }
        // Ends the scope of this element's bindings, so its next sibling starts from what the
        // parent had.
        m_bindings.resize(inherited);
    }

    void BindDeclarations(const xmlNode& element)
    {
        for (const xmlNode* attribute = FirstAttribute(element); attribute; attribute = attribute->next)
        {
            const std::optional<std::string_view> prefix = PrefixDeclaredBy(*attribute);
            // WriteAttributes leaves out the same declarations, so the stack matches what is
            // written.
            if (prefix && IsLegalDeclaration(*prefix, Text(*attribute)))
            {
                m_bindings.push_back({std::string(*prefix), Text(*attribute)});
            }
        }
    }

    void WriteAttributes(const xmlNode& element)
    {
        for (const xmlNode* attribute = FirstAttribute(element); attribute; attribute = attribute->next)
        {
            const std::string value = Text(*attribute);
            const std::optional<std::string_view> prefix = PrefixDeclaredBy(*attribute);
            if (!prefix || IsLegalDeclaration(*prefix, value))
            {
                m_output += ' ';
                WriteAttribute(AttributeName(*attribute), value);
            }
        }
    }

    // An element may rebind a prefix that it inherits, but not one that it declares itself.
    std::string ElementName(const xmlNode& element, std::size_t inherited)
    {
        // An element "p:a" in "urn:y" below a binding of p to "urn:x" declares p anew; if it
        // declares p as "urn:x" itself, it gets an unused prefix instead. An element in no
        // namespace below a default one gets xmlns="". If it declares that default itself, it
        // keeps its plain name, as no prefix can stand for no namespace.
        const std::size_t binding = FindBinding(PrefixOf(element));
        const bool declaredHere = binding != kUnbound && binding >= inherited;
        if (IsBound(element, binding) || (declaredHere && !element.ns))
        {
            return QualifiedName(element);
        }
        return Bind(declaredHere ? UnusedPrefix() : std::string(PrefixOf(element)), element);
    }

    // An attribute in a namespace needs a prefix, and rebinds none because its neighbours may use it.
    std::string AttributeName(const xmlNode& attribute)
    {
        // An empty prefix is found at all times because the stack starts with one. An attribute
        // that has a namespace but no prefix therefore ends up with a made one, such as "ns1".
        const std::string_view prefix = PrefixOf(attribute);
        const std::size_t binding = FindBinding(prefix);
        if (!attribute.ns || (!prefix.empty() && IsBound(attribute, binding)))
        {
            return QualifiedName(attribute);
        }
        return Bind(binding == kUnbound ? std::string(prefix) : UnusedPrefix(), attribute);
    }

    // The binding pushed here reaches the output through the loop in WriteElement, so names must
    // be settled before that loop runs.
    std::string Bind(const std::string& prefix, const xmlNode& node)
    {
        m_bindings.push_back({prefix, std::string(NamespaceOf(node))});
        return prefix + (prefix.empty() ? "" : ":") + std::string(View(node.name));
    }

    bool IsBound(const xmlNode& node, std::size_t binding) const
    {
        return binding != kUnbound && m_bindings[binding].uri == NamespaceOf(node);
    }

    std::size_t FindBinding(std::string_view prefix) const
    {
        // Searched from the end, so that an inner binding hides an outer one. With three bindings
        // and a match on the last, the distance to rend is 3 and the index 2.
        const auto innermost = std::find_if(m_bindings.rbegin(), m_bindings.rend(),
                                            [&](const Binding& binding) { return binding.prefix == prefix; });
        return innermost == m_bindings.rend() ? kUnbound : static_cast<std::size_t>(m_bindings.rend() - innermost) - 1;
    }

    std::string UnusedPrefix() const
    {
        for (unsigned number = 1;; ++number)
        {
            // Outer bindings are tested too, so that a made prefix hides none that is in use
            // further out.
            if (std::string prefix = "ns" + std::to_string(number); FindBinding(prefix) == kUnbound)
            {
                return prefix;
            }
        }
    }

    void WriteAttribute(std::string_view name, std::string_view value)
    {
        m_output.append(name).append("=\"");
        AppendEscaped(m_output, value, kSpecialInAttribute);
        m_output += '"';
    }

    // A section cannot hold its own terminator, so it is split inside each one.
    void WriteSection(std::string_view text)
    {
        // "a]]>b" becomes one section with "a]]" and a second with ">b". Empty text still gives
        // one empty section.
        for (std::size_t end; (end = text.find("]]>")) != text.npos; text.remove_prefix(end + 2))
        {
            m_output.append("<![CDATA[").append(text.substr(0, end + 2)).append("]]>");
        }
        m_output.append("<![CDATA[").append(text).append("]]>");
    }

    void WriteInstruction(const xmlNode& node)
    {
        // The output is UTF-8, so a declaration that names another encoding must be changed to
        // agree with it.
        const std::string data = IsXmlDeclaration(node) ? WithUtf8Encoding(Text(node)) : Text(node);
        m_output.append("<?").append(View(node.name)).append(data.empty() ? "" : " ").append(data).append("?>");
    }

    static constexpr std::size_t kUnbound = std::string::npos;

    std::string m_output;
    // Unprefixed names start out in no namespace, and "xml" is bound without a declaration. Both
    // lie below `inherited` for every element, so neither is written.
    std::vector<Binding> m_bindings{{"", ""}, {"xml", std::string(kXmlNamespace)}};
};

// Gathers text, and the range of it that must stay whatever it holds.
struct TextGatherer
{
    void Gather(const xmlNode& node, bool preserveSpace)
    {
        if (node.type == XML_TEXT_NODE || node.type == XML_CDATA_SECTION_NODE)
        {
            const std::string_view piece = View(node.content);
            // White space in a CDATA section counts as content, so it is kept whole. The whole
            // piece is appended in any case; trimming only moves the range: "  a " at the start
            // gives `first` 2 and `end` 3.
            const std::string_view kept = node.type == XML_TEXT_NODE && !preserveSpace ? Trim(piece) : piece;
            if (!kept.empty())
            {
                const std::size_t start = text.size() + static_cast<std::size_t>(kept.data() - piece.data());
                first = std::min(first, start);
                end = start + kept.size();
            }
            text += piece;
        }
        for (const xmlNode* child = node.children; child; child = child->next)
        {
            // A child's own xml:space setting overrides the one handed down.
            Gather(*child, OwnSpaceSetting(*child).value_or(preserveSpace));
        }
    }

    std::string text;
    std::size_t first = std::string::npos;
    std::size_t end = 0;
};

} // namespace

std::string Markup(const xmlNode& node)
{
    Writer writer;
    writer.Write(node);
    return writer.Take();
}

std::string TrimmedText(const xmlNode& node)
{
    if (node.type == XML_ATTRIBUTE_NODE || node.type == XML_PI_NODE || node.type == XML_COMMENT_NODE)
    {
        return Text(node);
    }
    TextGatherer gatherer;
    gatherer.Gather(node, PreservesSpace(node));
    // The tail goes first, because `end` counts from the uncut start. If nothing was kept, `end`
    // is 0 and the result is empty.
    gatherer.text.erase(gatherer.end).erase(0, gatherer.first);
    return std::move(gatherer.text);
}

} // namespace Platform::Xml
