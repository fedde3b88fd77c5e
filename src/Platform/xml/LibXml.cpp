/*
 * Runs libxml2 calls quietly, tells when one ran out of memory, and adds helpers for strings and
 * nodes. Initialize hooks libxml2's allocator once, so that each failed allocation is noted; a
 * CallScope takes the count at its start, and CheckMemory compares it later. Save shows the order
 * to keep: open the scope, call libxml2, take ownership of the result, then check. The node
 * helpers read trees without changing them.
 */
#include "xml/LibXml.h"

#include "kernel/MemoryShortage.h"

#include <libxml/globals.h>
#include <libxml/parser.h>

#include <algorithm>

namespace Platform::Xml
{
namespace
{

void IgnoreMessage(void*, const char*, ...) {}

// `wasWanted` keeps an expected null, such as one for zero bytes or for a null text, from counting
// as a shortage.
template <class T>
T* Noted(T* memory, bool wasWanted)
{
    if (!memory && wasWanted)
    {
        NoteMemoryShortage();
    }
    return memory;
}

// The allocator stays the one that libxml2 has been given; only its failures are counted.
void WatchAllocator()
{
    // Static, because the lambdas below become plain function pointers and cannot capture. This
    // must run once: a second xmlMemGet would store the lambdas here, and they would then call
    // themselves without end.
    static xmlMallocFunc allocate;
    static xmlReallocFunc reallocate;
    static xmlStrdupFunc duplicate;
    xmlFreeFunc release = nullptr;
    xmlMemGet(&release, &allocate, &reallocate, &duplicate);
    xmlMemSetup(
        release, [](std::size_t size) { return Noted(allocate(size), size > 0); },
        [](void* memory, std::size_t size) { return Noted(reallocate(memory, size), size > 0); },
        [](const char* text) { return Noted(duplicate(text), text != nullptr); });
}

// The default writes a decimal reference: a carriage return becomes "&#13;". Written raw, it would
// be read back as a line feed.
std::string ReferenceFor(char character)
{
    switch (character)
    {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    default:
        return "&#" + std::to_string(character) + ';';
    }
}

void AppendText(std::string& text, const xmlNode* firstNode)
{
    for (const xmlNode* node = firstNode; node; node = node->next)
    {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
        {
            text += View(node->content);
        }
        AppendText(text, node->children);
    }
}

} // namespace

void FreeMemory(void* memory)
{
    xmlFree(memory);
}

// The function-local static runs its initializer once, even if several threads arrive together.
void Initialize()
{
    [[maybe_unused]] static const bool initialized = (xmlInitParser(), WatchAllocator(), true);
}

CallScope::CallScope() : m_earlierShortages(CountMemoryShortages())
{
    Initialize();
    m_handler = xmlGenericError;
    m_context = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
}

// Scopes nest: an inner one puts back the silent handler of the outer one, so they must end in the
// reverse order of their start.
CallScope::~CallScope()
{
    xmlSetGenericErrorFunc(m_context, m_handler);
}

// A non-null result proves little, so call this after the last libxml2 call whose result matters.
void CallScope::CheckMemory() const
{
    if (CountMemoryShortages() != m_earlierShortages)
    {
        throw std::bad_alloc();
    }
}

std::string Save(xmlDoc& document)
{
    const CallScope scope;
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(&document, &bytes, &size, "UTF-8");
    // Owned before CheckMemory and the copy into a string, since either can throw.
    const MemoryPtr<xmlChar> owner(Allocated(bytes));
    scope.CheckMemory();
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)};
}

void AppendEscaped(std::string& output, std::string_view text, std::string_view special)
{
    // With "a<b" the find gives 1: "a" and "&lt;" are appended, two bytes are dropped, and the
    // remaining "b" is appended after the loop.
    for (std::size_t plain; (plain = text.find_first_of(special)) != text.npos; text.remove_prefix(plain + 1))
    {
        output += text.substr(0, plain);
        output += ReferenceFor(text[plain]);
    }
    output += text;
}

std::string Escape(std::string_view text)
{
    std::string escaped;
    AppendEscaped(escaped, text, kSpecialInAttribute);
    return escaped;
}

bool IsLegalText(std::string_view text)
{
    const auto isControl = [](char byte) {
        // Without the cast, bytes of multi-byte characters could be negative and pass for control
        // characters.
        return static_cast<unsigned char>(byte) < ' ' && kWhiteSpace.find(byte) == kWhiteSpace.npos;
    };
    return std::none_of(text.begin(), text.end(), isControl) && text.find("\uFFFE") == text.npos &&
           text.find("\uFFFF") == text.npos;
}

std::string_view Trim(std::string_view text)
{
    // In text that is all white space the first find gives npos, so the whole length is removed;
    // the second find then gives npos, and npos + 1 is 0. The result still points into the
    // argument.
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string_view EncodingIn(std::string_view declaration)
{
    const std::size_t name = declaration.find("encoding");
    const std::size_t opening = declaration.find_first_of("\"'", name);
    // In "version='1.0' encoding='UTF-8'" the name is at 14 and the quotes are at 23 and 29, which
    // leaves five characters from 24.
    const std::size_t closing =
        opening == declaration.npos ? opening : declaration.find(declaration[opening], opening + 1);
    if (name == declaration.npos || closing == declaration.npos)
    {
        return {};
    }
    return declaration.substr(opening + 1, closing - opening - 1);
}

std::string WithUtf8Encoding(std::string declaration)
{
    const std::string_view encoding = EncodingIn(declaration);
    if (encoding.empty() || xmlStrcasecmp(Chars(std::string(encoding)), Chars("UTF-8")) == 0)
    {
        return declaration;
    }
    // `encoding` is a view into `declaration`, so the difference of the pointers is the offset to
    // replace at.
    return declaration.replace(static_cast<std::size_t>(encoding.data() - declaration.data()), encoding.size(),
                               "UTF-8");
}

std::string_view NamespaceOf(const xmlNode& node)
{
    // Other node types are not asked for `ns`: an xmlDoc has different fields at that place.
    const bool isNamed = node.type == XML_ELEMENT_NODE || node.type == XML_ATTRIBUTE_NODE;
    return isNamed && node.ns ? View(node.ns->href) : "";
}

bool IsElement(const xmlNode& node, std::string_view namespaceUri, std::string_view localName)
{
    return node.type == XML_ELEMENT_NODE && View(node.name) == localName && NamespaceOf(node) == namespaceUri;
}

std::vector<xmlNode*> ChildElements(const xmlNode& parent)
{
    std::vector<xmlNode*> elements;
    for (xmlNode* child = parent.children; child; child = child->next)
    {
        if (child->type == XML_ELEMENT_NODE)
        {
            elements.push_back(child);
        }
    }
    return elements;
}

bool Contains(const xmlNode& top, const xmlNode& node)
{
    const xmlNode* ancestor = &node;
    while (ancestor && ancestor != &top)
    {
        ancestor = ancestor->parent;
    }
    return ancestor != nullptr;
}

// A missing attribute gives nullopt, and one with an empty value gives an empty string.
std::optional<std::string> Attribute(const xmlNode& element, std::string_view name)
{
    for (const xmlAttr* attribute = element.properties; attribute; attribute = attribute->next)
    {
        if (!attribute->ns && View(attribute->name) == name)
        {
            std::string value;
            AppendText(value, attribute->children);
            return value;
        }
    }
    return std::nullopt;
}

std::string Text(const xmlNode& node)
{
    // These types keep their text in child nodes; for the others it starts with their own content.
    const bool isParent =
        node.type == XML_ELEMENT_NODE || node.type == XML_ATTRIBUTE_NODE || node.type == XML_DOCUMENT_NODE;
    std::string text(isParent ? "" : View(node.content));
    AppendText(text, node.children);
    return text;
}

} // namespace Platform::Xml
