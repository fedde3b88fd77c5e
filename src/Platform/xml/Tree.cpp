/*
 * Builds and edits XML trees whose nodes stay valid while callers hold them. Load parses bytes and
 * has Copier rebuild the result in a new Tree, and Clone and NewCopy use the same Copier. A new
 * node goes through Keep into `m_loose`, which Insert takes it out of and Detach puts it back
 * into; whatever is in there is freed by FreeLooseExcept or the destructor. Namespace declarations
 * are stored as ordinary attributes, while the xmlNs objects that nodes point to belong to the
 * Tree.
 */
#include "xml/Tree.h"

#include "kernel/Guard.h"

#include <libxml/xpath.h>

#include <climits>

namespace Platform::Xml
{
namespace
{

// libxml2's own functions would merge neighbouring text nodes and free one that a caller may still hold.
void Link(xmlNode& parent, xmlNode& node, xmlNode* previous, xmlNode* next)
{
    // xmlAttr and xmlDoc start with the same fields as xmlNode, which the casts here and the
    // callers rely on. Attributes hang on `properties`, for which an element keeps no pointer to
    // the last one. The node must be unlinked, and `previous` and `next` must be neighbours; a
    // null one makes the node the first or the last.
    const bool isAttribute = node.type == XML_ATTRIBUTE_NODE;
    node.parent = &parent;
    node.prev = previous;
    node.next = next;

    if (previous)
    {
        previous->next = &node;
    }
    else if (isAttribute)
    {
        parent.properties = reinterpret_cast<xmlAttr*>(&node);
    }
    else
    {
        parent.children = &node;
    }

    if (next)
    {
        next->prev = &node;
    }
    else if (!isAttribute)
    {
        parent.last = &node;
    }
}

// The parent owns the child from here on. It may also be an attribute, whose value is a text node
// below it, or the document.
void AppendChild(xmlNode& parent, NodePtr child)
{
    Link(parent, *child.release(), parent.last, nullptr);
}

xmlNode* LastAttribute(const xmlNode& element)
{
    xmlNode* attribute = FirstAttribute(element);
    while (attribute && attribute->next)
    {
        attribute = attribute->next;
    }
    return attribute;
}

NodePtr MakeInstruction(xmlDoc* document, const xmlChar* target, const xmlChar* content)
{
    const CallScope scope;
    NodePtr node(Allocated(xmlNewDocPI(document, target, content)));
    // libxml2 can return a node whose content it failed to copy; the count of shortages shows
    // that. The node already has an owner if this throws.
    scope.CheckMemory();
    return node;
}

NodePtr MakeComment(xmlDoc* document, const xmlChar* content)
{
    const CallScope scope;
    NodePtr node(Allocated(xmlNewDocComment(document, content)));
    scope.CheckMemory();
    return node;
}

bool IsPlainName(const std::string& name)
{
    const CallScope scope;
    // The 0 allows no white space around the name, and a result of 0 means that it is valid.
    return xmlValidateNCName(Chars(name), 0) == 0;
}

} // namespace

// Copies nodes into a tree, from another tree or from a document as libxml2 parsed it.
class Tree::Copier
{
public:
    Copier(Tree& target, Copies& copies, bool dropWhiteSpace)
        : m_target(target), m_copies(copies), m_dropWhiteSpace(dropWhiteSpace)
    {}

    // The copy is owned here until the caller links it, so an exception further down frees the
    // part already built.
    NodePtr Copy(const xmlNode& source, bool preserveSpace)
    {
        NodePtr copy = CopyAlone(source);
        if (source.type == XML_ELEMENT_NODE)
        {
            CopyAttributes(source, *copy);
        }
        CopyContent(source, *copy, preserveSpace);
        return copy;
    }

    void CopyContent(const xmlNode& source, xmlNode& copy, bool preserveSpace)
    {
        // The caller puts the nodes it wants to follow into the map as keys; each of them gets its
        // copy as the value, and other nodes are not recorded. The lookup is here rather than in
        // Copy so that it covers the document node too.
        if (const auto wanted = m_copies.find(&source); wanted != m_copies.end())
        {
            wanted->second = &copy;
        }
        preserveSpace = !m_dropWhiteSpace || OwnSpaceSetting(source).value_or(preserveSpace);
        for (const xmlNode* child = source.children; child; child = child->next)
        {
            // Only text nodes that are white space throughout are left out. Text such as " a "
            // stays untrimmed, and so does a CDATA section of spaces.
            if (preserveSpace || child->type != XML_TEXT_NODE || !Trim(View(child->content)).empty())
            {
                AppendChild(copy, Copy(*child, preserveSpace));
            }
        }
    }

private:
    NodePtr CopyAlone(const xmlNode& source)
    {
        xmlDoc* document = m_target.m_document.get();
        switch (source.type)
        {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
            // An attribute comes without its value here; CopyContent adds that from its child
            // nodes.
            return m_target.MakeNamed(source.type, source.name, CopyNamespace(source.ns));
        case XML_PI_NODE:
            return MakeInstruction(document, source.name, source.content);
        case XML_COMMENT_NODE:
            return MakeComment(document, source.content);
        default:
            return m_target.MakeText(source.type, View(source.content));
        }
    }

    void CopyAttributes(const xmlNode& source, xmlNode& copy)
    {
        const xmlNs* declaration = source.nsDef;
        const xmlNode* attribute = FirstAttribute(source);
        std::size_t attributesCopied = 0;
        // A parsed element keeps declarations and attributes in two lists, which are merged back
        // into the order of the start tag. For a, xmlns:p, b the declaration has one attribute
        // before it: a is copied first, then 1 <= 1 lets the declaration in, then b follows. In a
        // Tree the declarations already are attributes, so the first list is empty.
        for (xmlNode* last = nullptr; declaration || attribute;)
        {
            NodePtr next;
            if (declaration && (!attribute || AttributesBefore(*declaration) <= attributesCopied))
            {
                next = MakeDeclaration(*declaration);
                declaration = declaration->next;
            }
            else
            {
                next = Copy(*attribute, true);
                attribute = attribute->next;
                ++attributesCopied;
            }
            // `last` is carried along to spare a walk through the attributes for each new one.
            Link(copy, *next, last, nullptr);
            last = next.release();
        }
    }

    NodePtr MakeDeclaration(const xmlNs& declaration) const
    {
        const std::string name = declaration.prefix ? "xmlns:" + std::string(View(declaration.prefix)) : "xmlns";
        NodePtr attribute = m_target.MakeNamed(XML_ATTRIBUTE_NODE, Chars(name), nullptr);
        AppendChild(*attribute, m_target.MakeText(XML_TEXT_NODE, View(declaration.href)));
        return attribute;
    }

    xmlNs* CopyNamespace(const xmlNs* ns)
    {
        // Neighbouring nodes often share one xmlNs, so remembering the last pair saves most
        // lookups in such runs. The copy stays valid because the target tree owns it.
        if (ns && ns != m_lastNamespace)
        {
            m_lastNamespaceCopy = m_target.Namespace(View(ns->prefix), View(ns->href));
            m_lastNamespace = ns;
        }
        return ns ? m_lastNamespaceCopy : nullptr;
    }

    // Keeps libxml2 quiet for as long as the Copier lives.
    const CallScope m_scope;
    Tree& m_target;
    Copies& m_copies;
    bool m_dropWhiteSpace;
    const xmlNs* m_lastNamespace = nullptr;
    xmlNs* m_lastNamespaceCopy = nullptr;
};

Tree::Tree()
{
    const CallScope scope;
    m_document.reset(Allocated(xmlNewDoc(nullptr)));
}

Tree::~Tree()
{
    // Loose nodes are not reached from the document, so they are freed here, while the document
    // they refer to still exists.
    FreeLooseExcept({});
}

std::shared_ptr<const Tree> Tree::Load(std::string_view bytes, ParseFault* fault, DeclaredEncoding declared,
                                       std::size_t maxLength)
{
    const DocumentPtr parsed = Parse(bytes, fault, kMaxSettingsNodes, declared, maxLength);
    if (!parsed)
    {
        return nullptr;
    }

    auto tree = std::make_shared<Tree>();
    // libxml2 does not keep the XML declaration as a node. It is read from the bytes and added
    // before the content is copied, so that it comes first.
    if (const std::string declaration = DeclarationOf(bytes, declared); !declaration.empty())
    {
        AppendChild(tree->DocumentNode(), MakeInstruction(tree->m_document.get(), Chars("xml"), Chars(declaration)));
    }
    Copies none;
    Copier(*tree, none, true).CopyContent(*reinterpret_cast<xmlNode*>(parsed.get()), tree->DocumentNode(), false);

    // Numbered elements let XPath sort its results quickly, for as long as none of them moves.
    xmlXPathOrderDocElems(tree->m_document.get());
    return tree;
}

std::unique_ptr<Tree> Tree::Clone(Copies& copies) const
{
    auto clone = std::make_unique<Tree>();
    // The XML declaration is a node of this tree by now and is copied like any other.
    Copier(*clone, copies, false).CopyContent(DocumentNode(), clone->DocumentNode(), true);
    return clone;
}

xmlNode& Tree::DocumentNode() const
{
    return *reinterpret_cast<xmlNode*>(m_document.get());
}

xmlNode* Tree::RootElement() const
{
    return xmlDocGetRootElement(m_document.get());
}

xmlNode& Tree::NewElement(std::string_view qualifiedName, std::string_view namespaceUri)
{
    return NewNamed(XML_ELEMENT_NODE, qualifiedName, namespaceUri);
}

xmlNode& Tree::NewAttribute(std::string_view qualifiedName, std::string_view namespaceUri)
{
    // Names that declare a namespace bypass NewNamed, which refuses the prefix "xmlns". They get
    // no xmlNs, which is how they are recognised later, and `namespaceUri` is not used for them.
    const std::optional<std::string_view> declared = DeclaredPrefix(qualifiedName);
    if (!declared)
    {
        return NewNamed(XML_ATTRIBUTE_NODE, qualifiedName, namespaceUri);
    }
    // This refuses "xmlns:" with nothing after the colon, since its empty prefix is no plain name.
    Require(qualifiedName == "xmlns" || IsPlainName(std::string(*declared)));
    const CallScope scope;
    return Keep(MakeNamed(XML_ATTRIBUTE_NODE, Chars(std::string(qualifiedName)), nullptr));
}

xmlNode& Tree::NewText(std::string_view text, xmlElementType type)
{
    Require(IsLegalText(text));
    const CallScope scope;
    return Keep(MakeText(type, text));
}

xmlNode& Tree::NewInstruction(const std::string& target, std::string_view data)
{
    const std::string content(Trim(data));
    // "?>" is looked for separately, because it would end the instruction early and the rest might
    // still parse. The small document then lets the parser judge everything else, such as a target
    // "xml" whose content is no proper declaration.
    Require(IsPlainName(target) && content.find("?>") == content.npos &&
            Parse("<?" + target + ' ' + content + "?><probe/>"));
    return Keep(MakeInstruction(m_document.get(), Chars(target), Chars(content)));
}

xmlNode& Tree::NewCopy(const xmlNode& source, Copies& copies)
{
    return Keep(Copier(*this, copies, false).Copy(source, true));
}

void Tree::Insert(xmlNode& parent, xmlNode& node, xmlNode* before)
{
    // Unlinked before the neighbours are read: if the node already was the last child of this
    // parent, it would otherwise be linked to itself. `before` must be a child or attribute of
    // `parent`, of the node's own kind, and not the node; null appends.
    xmlUnlinkNode(&node);
    m_loose.erase(&node);
    xmlNode* last = node.type == XML_ATTRIBUTE_NODE ? LastAttribute(parent) : parent.last;
    Link(parent, node, before ? before->prev : last, before);
}

void Tree::Detach(xmlNode& node)
{
    // Inserted first, because that can throw; the node then still has its place in the tree.
    m_loose.insert(&node);
    xmlUnlinkNode(&node);
}

void Tree::SetText(xmlNode& node, std::string_view text)
{
    Require(IsLegalText(text));
    const CallScope scope;
    if (node.type == XML_TEXT_NODE || node.type == XML_CDATA_SECTION_NODE)
    {
        // Swapping the content keeps the node at its address for those who hold it. The temporary
        // node takes the old text and frees it.
        std::swap(node.content, MakeText(node.type, text)->content);
        return;
    }

    Require(node.type == XML_ELEMENT_NODE || node.type == XML_ATTRIBUTE_NODE);
    // Made before the old children go, so that a failure leaves the node as it was.
    NodePtr content = MakeText(XML_TEXT_NODE, text);
    while (node.children)
    {
        // Old children are detached instead of freed, since a caller may still hold them. Each
        // call moves `children` on to the next, which ends the loop.
        Detach(*node.children);
    }
    // An empty text leaves the node without children, and the unused text node is freed on return.
    if (!text.empty())
    {
        AppendChild(node, std::move(content));
    }
}

void Tree::FreeLooseExcept(const std::unordered_set<const xmlNode*>& inUse)
{
    std::erase_if(m_loose, [&](xmlNode* node) {
        // A node that is not in use gets an owner that frees it, with all below it, as the
        // predicate returns. `inUse` must therefore name the top of each loose subtree: naming a
        // node further down does not save it.
        const NodePtr unused(inUse.contains(node) ? nullptr : node);
        return unused != nullptr;
    });
}

xmlNs* Tree::Namespace(std::string_view prefix, std::string_view uri)
{
    // One xmlNs serves each pair of prefix and URI in the tree. Nodes hold plain pointers to it,
    // so an entry must outlast them.
    if (const auto known = m_namespaces.find({prefix, uri}); known != m_namespaces.end())
    {
        return known->second.get();
    }

    // The prefix is set by hand because xmlNewNs refuses "xml".
    decltype(m_namespaces)::mapped_type ns(Allocated(xmlNewNs(nullptr, Chars(std::string(uri)), nullptr)));
    ns->prefix = prefix.empty() ? nullptr : Allocated(xmlStrdup(Chars(std::string(prefix))));
    // The key views the strings of the xmlNs itself, not the arguments, so it lives as long as the
    // mapped value. Changing the prefix or href of a stored xmlNs would break the map.
    const std::pair key(View(ns->prefix), View(Allocated(ns->href)));
    return m_namespaces.emplace(key, std::move(ns)).first->second.get();
}

NodePtr Tree::MakeNamed(xmlElementType type, const xmlChar* name, xmlNs* ns) const
{
    NodePtr node(Allocated(type == XML_ELEMENT_NODE
                               ? xmlNewDocNode(m_document.get(), nullptr, name, nullptr)
                               : reinterpret_cast<xmlNode*>(xmlNewDocProp(m_document.get(), name, nullptr))));
    // libxml2 may hand back a node although copying its name failed.
    Allocated(node->name);
    node->ns = ns;
    return node;
}

NodePtr Tree::MakeText(xmlElementType type, std::string_view text) const
{
    // libxml2 takes the length as an int, so a longer text would be cut short by the cast.
    Require(text.size() < INT_MAX);
    // An empty view may have a null pointer, for which an empty string stands in.
    const xmlChar* characters = Chars(text.empty() ? "" : text.data());
    const int length = static_cast<int>(text.size());
    NodePtr node(Allocated(type == XML_CDATA_SECTION_NODE ? xmlNewCDataBlock(m_document.get(), characters, length)
                                                          : xmlNewDocTextLen(m_document.get(), characters, length)));
    if (!text.empty())
    {
        Allocated(node->content);
    }
    return node;
}

xmlNode& Tree::NewNamed(xmlElementType type, std::string_view qualifiedName, std::string_view namespaceUri)
{
    const std::size_t colon = qualifiedName.find(':');
    const bool hasPrefix = colon != qualifiedName.npos;
    const std::string prefix(qualifiedName.substr(0, hasPrefix ? colon : 0));
    // "p:item" gives the prefix "p" and the local name "item". Without a colon, npos + 1 wraps to
    // 0 and the whole name is local. In "a:b:c" the rest "b:c" is refused as no plain name.
    const std::string localName(qualifiedName.substr(colon + 1));
    const std::string_view uri = prefix == "xml" && namespaceUri.empty() ? kXmlNamespace : namespaceUri;

    Require(IsPlainName(localName) && IsLegalText(uri));
    // A prefix needs a namespace to stand for, whereas a URI without a prefix is allowed.
    Require(!hasPrefix || (IsPlainName(prefix) && !uri.empty()));
    Require((prefix == "xml") == (uri == kXmlNamespace) && prefix != "xmlns" && uri != kXmlnsNamespace);
    const CallScope scope;
    return Keep(MakeNamed(type, Chars(localName), uri.empty() ? nullptr : Namespace(prefix, uri)));
}

xmlNode& Tree::Keep(NodePtr node)
{
    // Inserted before the release, so that the node is still owned if the set cannot grow.
    m_loose.insert(node.get());
    return *node.release();
}

void Require(bool condition)
{
    Check(condition ? S_OK : E_INVALIDARG);
}

std::string_view PrefixOf(const xmlNode& elementOrAttribute)
{
    return elementOrAttribute.ns ? View(elementOrAttribute.ns->prefix) : "";
}

std::string QualifiedName(const xmlNode& elementOrAttribute)
{
    std::string name(PrefixOf(elementOrAttribute));
    return name.append(name.empty() ? "" : ":").append(View(elementOrAttribute.name));
}

xmlNode* FindAttribute(const xmlNode& element, std::string_view qualifiedName)
{
    xmlNode* attribute = FirstAttribute(element);
    // Compares names as written: "p:x" and "q:x" differ even if both prefixes stand for one
    // namespace.
    while (attribute && QualifiedName(*attribute) != qualifiedName)
    {
        attribute = attribute->next;
    }
    return attribute;
}

std::optional<std::string_view> DeclaredPrefix(std::string_view attributeName)
{
    // "xmlns:p" gives "p", "xmlns" gives an empty prefix and "id" gives nullopt. The result points
    // into the argument.
    constexpr std::string_view kPrefixed = "xmlns:";
    if (attributeName.starts_with(kPrefixed))
    {
        return attributeName.substr(kPrefixed.size());
    }
    return attributeName == "xmlns" ? std::optional<std::string_view>("") : std::nullopt;
}

bool IsXmlDeclaration(const xmlNode& node)
{
    return node.type == XML_PI_NODE && View(node.name) == "xml";
}

std::optional<bool> OwnSpaceSetting(const xmlNode& node)
{
    for (const xmlNode* attribute = FirstAttribute(node); attribute; attribute = attribute->next)
    {
        if (View(attribute->name) == "space" && NamespaceOf(*attribute) == kXmlNamespace)
        {
            // Any value other than "preserve" counts as false and so ends an outer "preserve";
            // nullopt leaves the choice to the ancestors.
            return Text(*attribute) == "preserve";
        }
    }
    return std::nullopt;
}

bool PreservesSpace(const xmlNode& node)
{
    // The nearest setting wins, starting with the node itself; without one, white space is not
    // preserved.
    for (const xmlNode* ancestor = &node; ancestor; ancestor = ancestor->parent)
    {
        if (const std::optional<bool> setting = OwnSpaceSetting(*ancestor))
        {
            return *setting;
        }
    }
    return false;
}

} // namespace Platform::Xml
