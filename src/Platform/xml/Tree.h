// The nodes of one DOM document, as libxml2 nodes that its XPath engine can walk.
//
// They differ from a parsed libxml2 tree in one way: a namespace declaration is an ordinary attribute, and the
// namespaces that nodes point to belong to the tree as a whole. No edit can therefore leave such a pointer dangling.
// The tree also owns its loose nodes, those that are outside the document for now.
#pragma once

#include "xml/LibXml.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Platform::Xml
{

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

class Tree
{
public:
    // The nodes whose copies a caller wants to learn; copying fills in the values.
    using Copies = std::unordered_map<const xmlNode*, xmlNode*>;

    Tree();
    ~Tree();

    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Null, with why in `fault`, for bytes that Parse refuses. The tree is made for reading only.
    static std::shared_ptr<const Tree> Load(std::string_view bytes, ParseFault* fault,
                                            DeclaredEncoding declared = DeclaredEncoding::Follow,
                                            std::size_t maxLength = INT_MAX);

    std::unique_ptr<Tree> Clone(Copies& copies) const;

    xmlNode& DocumentNode() const;
    xmlNode* RootElement() const;

    // Each makes a loose node. What XML cannot hold fails with E_INVALIDARG.
    xmlNode& NewElement(std::string_view qualifiedName, std::string_view namespaceUri);
    xmlNode& NewAttribute(std::string_view qualifiedName, std::string_view namespaceUri);
    xmlNode& NewText(std::string_view text, xmlElementType type = XML_TEXT_NODE);
    xmlNode& NewInstruction(const std::string& target, std::string_view data);
    xmlNode& NewCopy(const xmlNode& source, Copies& copies);

    // Moves a node in front of `before`, or to the end of the parent's children or attributes when that is null.
    void Insert(xmlNode& parent, xmlNode& node, xmlNode* before);
    void Detach(xmlNode& node);

    // Replaces the content of an element, an attribute or a piece of text.
    void SetText(xmlNode& node, std::string_view text);

    std::size_t LooseCount() const { return m_loose.size(); }
    void FreeLooseExcept(const std::unordered_set<const xmlNode*>& inUse);

private:
    class Copier;

    xmlNs* Namespace(std::string_view prefix, std::string_view uri);
    NodePtr MakeNamed(xmlElementType type, const xmlChar* name, xmlNs* ns) const;
    NodePtr MakeText(xmlElementType type, std::string_view text) const;
    xmlNode& NewNamed(xmlElementType type, std::string_view qualifiedName, std::string_view namespaceUri);
    xmlNode& Keep(NodePtr node);

    std::map<std::pair<std::string_view, std::string_view>, std::unique_ptr<xmlNs, Deleter<xmlFreeNs>>> m_namespaces;
    DocumentPtr m_document;
    std::unordered_set<xmlNode*> m_loose;
};

// Fails with E_INVALIDARG unless the condition holds.
void Require(bool condition);

// An attribute starts with the same fields as any other node, and libxml2 itself treats it as one.
inline xmlNode* FirstAttribute(const xmlNode& node)
{
    return node.type == XML_ELEMENT_NODE ? reinterpret_cast<xmlNode*>(node.properties) : nullptr;
}

std::string_view PrefixOf(const xmlNode& elementOrAttribute);
std::string QualifiedName(const xmlNode& elementOrAttribute);
xmlNode* FindAttribute(const xmlNode& element, std::string_view qualifiedName);

// The prefix that an attribute of this name declares, empty for the default namespace; nothing if it declares none.
std::optional<std::string_view> DeclaredPrefix(std::string_view attributeName);

bool IsXmlDeclaration(const xmlNode& node);

// Whether the node's own xml:space attribute says "preserve"; nothing if it has none.
std::optional<bool> OwnSpaceSetting(const xmlNode& node);

// Whether xml:space="preserve" is in force at a node.
bool PreservesSpace(const xmlNode& node);

} // namespace Platform::Xml
