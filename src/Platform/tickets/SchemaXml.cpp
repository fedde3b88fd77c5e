/*
 * Translates between Print Schema XML and trees of Items. Reading checks the root, then descends
 * through the framework's elements and resolves each name by the declarations in force at its
 * element, so that the items no longer depend on prefixes. Writing takes a flat list of
 * declarations, puts all of them on the root and looks up each name's prefix there. An item whose
 * namespace is not in the list has to be held back before its name is written.
 */
#include "tickets/SchemaXml.h"

#include "kernel/Guard.h"

#include <algorithm>
#include <array>

namespace Platform::Tickets
{
namespace
{

// In the order of Kind.
constexpr std::array<std::string_view, 8> kElementNames = {
    "PrintTicket", "Feature", "Option", "ScoredProperty", "Property", "ParameterDef", "ParameterInit", "ParameterRef"};

constexpr std::pair<const char*, const char*> kUsualPrefixes[] = {
    {"psf", kFramework}, {"psk", kKeywords}, {"xsi", kSchemaInstance}, {"xsd", kSchema}, {"nk", kPrivateKeywords}};

std::optional<Kind> KindOf(const xmlNode& element)
{
    // The search starts behind "PrintTicket", so a root element nested in a document is not taken
    // for an item.
    const auto found = std::find(kElementNames.begin() + 1, kElementNames.end(), Xml::View(element.name));
    const bool known = found != kElementNames.end() && Xml::NamespaceOf(element) == kFramework;
    // The position in the array is the enumerator's number: "Option" stands at index 2, which is
    // Kind::Option. A new kind must therefore go into the same place in both lists.
    return known ? std::optional(static_cast<Kind>(found - kElementNames.begin())) : std::nullopt;
}

// Walks from the element up to the root, so that the innermost declaration of a prefix wins, as
// XML namespaces demand. A name without a prefix takes the default namespace, if one is declared.
Name Resolve(const xmlNode& element, std::string_view text)
{
    const std::string_view qualified = Xml::Trim(text);
    const std::size_t colon = qualified.find(':');
    const std::string_view prefix = qualified.substr(0, colon == qualified.npos ? 0 : colon);

    // Without a colon the position is npos, and adding 1 wraps it to 0, so the whole text becomes
    // the local name. "psk:ISOA4" gives the prefix "psk" and the local name "ISOA4".
    Name name{"", std::string(qualified.substr(colon + 1))};
    // The root's parent is the document node, which is not an element and ends the walk.
    for (const xmlNode* node = &element; node->type == XML_ELEMENT_NODE; node = node->parent)
    {
        for (const xmlNs* declaration = node->nsDef; declaration; declaration = declaration->next)
        {
            if (Xml::View(declaration->prefix) == prefix)
            {
                name.uri = Xml::View(declaration->href);
                return name;
            }
        }
    }
    return name;
}

Value ReadValue(const xmlNode& element)
{
    Value value{"", Xml::Text(element)};
    if (const xmlAttr* attribute = xmlHasNsProp(&element, Xml::Chars("type"), Xml::Chars(kSchemaInstance)))
    {
        // An attribute with an empty value has no child node to read from.
        const Name type = Resolve(element, Xml::View(attribute->children ? attribute->children->content : nullptr));
        // A type from another namespace counts as none, and the text is then kept as it stands.
        value.type = type.uri == kSchema ? type.local : "";
    }
    if (value.type == "QName")
    {
        // The prefix means something only within this document, so the text is split into
        // namespace and local name while the declarations are at hand.
        const Name name = Resolve(element, value.text);
        value.text = name.local;
        value.uri = name.uri;
    }
    return value;
}

// Reads an element and, by recursion, the children that KindOf recognises; others are passed over
// with all they contain. Only the root and options may go without a name.
Item ReadItem(const xmlNode& element, Kind kind, HRESULT formatError)
{
    Item item{kind};
    if (const std::optional<std::string> name = Xml::Attribute(element, "name"))
    {
        item.name = Resolve(element, *name);
    }
    else if (kind != Kind::Root && kind != Kind::Option)
    {
        Fail(formatError, "Line " + std::to_string(xmlGetLineNo(&element)) + ": a " +
                              std::string(Xml::View(element.name)) + " has no name");
    }

    for (const xmlNode* child : Xml::ChildElements(element))
    {
        if (const std::optional<Kind> childKind = KindOf(*child))
        {
            item.children.push_back(ReadItem(*child, *childKind, formatError));
        }
        else if (!item.value && Xml::IsElement(*child, kFramework, "Value"))
        {
            // Only the first Value is read, since the item has a value from then on.
            item.value = ReadValue(*child);
        }
    }
    return item;
}

const Declaration* FindDeclaration(const std::vector<Declaration>& declarations, std::string_view uri)
{
    const auto found = std::find_if(declarations.begin(), declarations.end(),
                                    [&](const Declaration& declaration) { return declaration.uri == uri; });
    return found == declarations.end() ? nullptr : &*found;
}

// Builds the document in one string. It refers to the caller's declarations, which must outlive
// it.
class TicketWriter
{
public:
    explicit TicketWriter(const std::vector<Declaration>& declarations) : m_declarations(declarations) {}

    std::string Write(const Item& ticket)
    {
        const std::string tag = Tag(Kind::Root);
        m_xml = R"(<?xml version="1.0" encoding="UTF-8"?><)" + tag;
        for (const Declaration& declaration : m_declarations)
        {
            // With every prefix declared on the root, no element further down needs a declaration
            // of its own.
            WriteAttribute("xmlns:" + declaration.prefix, declaration.uri);
        }
        WriteAttribute("version", "1");
        WriteContent(ticket, tag);
        return std::move(m_xml);
    }

private:
    // Must hold before WriteItem is called, because Qualified relies on finding a declaration.
    // Only an option may be nameless, and a value that is itself a name needs a declared namespace
    // too. An item that fails is left out together with its children.
    bool CanWrite(const Item& item) const
    {
        const bool isNameless = item.kind == Kind::Option && item.name == Name{};
        const bool holdsName = item.value && item.value->type == "QName";
        return (isNameless || FindDeclaration(m_declarations, item.name.uri)) &&
               (!holdsName || FindDeclaration(m_declarations, item.value->uri));
    }

    void WriteItem(const Item& item)
    {
        const std::string tag = Tag(item.kind);
        m_xml += '<' + tag;
        if (item.name != Name{})
        {
            WriteAttribute("name", Qualified(item.name));
        }
        WriteContent(item, tag);
    }

    void WriteContent(const Item& item, const std::string& tag)
    {
        // This looks at the children before CanWrite sorts them, so an item whose children are all
        // left out is written with a start and an end tag.
        if (!item.value && item.children.empty())
        {
            m_xml += "/>";
            return;
        }
        m_xml += '>';
        if (item.value)
        {
            WriteValue(*item.value);
        }
        for (const Item& child : item.children)
        {
            if (CanWrite(child))
            {
                WriteItem(child);
            }
        }
        m_xml += "</" + tag + '>';
    }

    void WriteValue(const Value& value)
    {
        const std::string tag = Qualified(FrameworkName("Value"));
        m_xml += '<' + tag;
        if (!value.type.empty())
        {
            WriteAttribute(Qualified({kSchemaInstance, "type"}), Qualified({kSchema, value.type}));
        }
        m_xml += '>';
        // A QName gets its prefix from the declarations, which may differ from the one it was read
        // with.
        Xml::AppendEscaped(m_xml, value.type == "QName" ? Qualified({value.uri, value.text}) : value.text,
                           Xml::kSpecialInText);
        m_xml += "</" + tag + '>';
    }

    void WriteAttribute(const std::string& name, std::string_view value)
    {
        m_xml += ' ' + name + "=\"" + Xml::Escape(value) + '"';
    }

    std::string Tag(Kind kind) const
    {
        return Qualified(FrameworkName(std::string(kElementNames.at(static_cast<std::size_t>(kind)))));
    }

    // The namespace must be among the declarations: CanWrite checks those of items, and
    // DeclarationsOf supplies those of the framework and of XML Schema.
    std::string Qualified(const Name& name) const
    {
        return FindDeclaration(m_declarations, name.uri)->prefix + ':' + name.local;
    }

    const std::vector<Declaration>& m_declarations;
    std::string m_xml;
};

} // namespace

Xml::DocumentPtr ParseSchemaDocument(std::string_view bytes, std::string_view rootName, HRESULT formatError)
{
    Xml::ParseFault fault;
    Xml::DocumentPtr document = Xml::Parse(bytes, &fault, Xml::kMaxSettingsNodes);
    if (!document)
    {
        Fail(formatError, fault.reason);
    }
    // Well-formed XML is not enough: a PrintCapabilities document handed in as a ticket is refused
    // here.
    if (!Xml::IsElement(*xmlDocGetRootElement(document.get()), kFramework, rootName))
    {
        Fail(formatError, "The root element is not the Print Schema's " + std::string(rootName));
    }
    return document;
}

Item ReadItems(const xmlDoc& document, HRESULT formatError)
{
    return ReadItem(*xmlDocGetRootElement(&document), Kind::Root, formatError);
}

Item ReadTicket(std::string_view bytes, HRESULT formatError)
{
    // The parsed document lives until the end of this statement, which is long enough, since the
    // items hold copies of its text.
    return ReadItems(*ParseSchemaDocument(bytes, "PrintTicket", formatError), formatError);
}

// Does for an XML node what Find does for an Item: looks at direct children only, takes the first
// match and compares resolved names. The node that it returns still belongs to the document.
xmlNode* FindElement(const xmlNode& parent, Kind kind, const Name& name)
{
    for (xmlNode* child : Xml::ChildElements(parent))
    {
        if (KindOf(*child) == kind && Resolve(*child, Xml::Attribute(*child, "name").value_or("")) == name)
        {
            return child;
        }
    }
    return nullptr;
}

std::vector<Declaration> DeclarationsOf(const xmlDoc& document)
{
    std::vector<Declaration> declarations;
    for (const xmlNs* declaration = xmlDocGetRootElement(&document)->nsDef; declaration;
         declaration = declaration->next)
    {
        // A default namespace has no prefix and is of no use to the writer, which puts a prefix
        // before every name.
        if (declaration->prefix)
        {
            declarations.push_back(
                {std::string(Xml::View(declaration->prefix)), std::string(Xml::View(declaration->href))});
        }
    }

    for (const auto& [usualPrefix, uri] : kUsualPrefixes)
    {
        Declaration usual{usualPrefix, uri};
        const auto hasSamePrefix = [&](const Declaration& other) { return other.prefix == usual.prefix; };
        // If the root binds "psk" to some other namespace, the keywords get "psk_" instead.
        // Declaring the same prefix twice would repeat an attribute, which XML forbids.
        while (std::any_of(declarations.begin(), declarations.end(), hasSamePrefix))
        {
            usual.prefix += '_';
        }
        // A namespace that the document declares with a prefix keeps that prefix, and the one made
        // up above goes unused.
        if (!FindDeclaration(declarations, uri))
        {
            declarations.push_back(usual);
        }
    }
    return declarations;
}

std::string WriteTicket(const Item& ticket, const std::vector<Declaration>& declarations)
{
    return TicketWriter(declarations).Write(ticket);
}

} // namespace Platform::Tickets
