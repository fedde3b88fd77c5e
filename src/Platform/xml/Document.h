// The state behind a DOM document, and the references through which its COM objects reach their nodes.
//
// A loaded tree is never written to, so any number of documents, on any threads, can share it: that is what makes a
// copy of a ticket cheap. A document takes a tree of its own at its first edit and moves every NodeRef over to it.
// Hence the one rule for callers: call Edit first, and only then take nodes from references.
#pragma once

#include "xml/Tree.h"
#include "xml/XPath.h"

#include <climits>

namespace Platform::Xml
{

class Document;

// Keeps a node valid and its document alive.
class NodeRef
{
public:
    NodeRef(std::shared_ptr<Document> document, xmlNode& node) noexcept;
    NodeRef(const NodeRef& other) noexcept;
    ~NodeRef();

    NodeRef& operator=(const NodeRef&) = delete;

    xmlNode& operator*() const { return *m_node; }
    xmlNode* operator->() const { return m_node; }
    Document& Owner() const { return *m_document; }

    // A reference to another node of the same document.
    NodeRef To(xmlNode& node) const { return {m_document, node}; }
    std::optional<NodeRef> ToOptional(xmlNode* node) const { return node ? std::optional(To(*node)) : std::nullopt; }

private:
    friend class Document;

    void Enlist() noexcept;
    void Delist() noexcept;

    std::shared_ptr<Document> m_document;
    xmlNode* m_node;
    NodeRef* m_previous = nullptr;
    NodeRef* m_next = nullptr;
};

class Document : public std::enable_shared_from_this<Document>
{
public:
    // A reference to the document node of a new, empty document.
    static NodeRef Create();

    const Tree& Read() const;
    Tree& Edit();

    // Both replace the content, and answer false, leaving none, when the source is not a well-formed document, or
    // one that has more than `maxLength` bytes as UTF-8, or whose save would have more.
    bool Load(std::string_view bytes, DeclaredEncoding declared = DeclaredEncoding::Follow,
              std::size_t maxLength = INT_MAX);
    bool LoadCopyOf(Document& source);
    // Leaves no content and answers false, as Load does for a text that is too long.
    bool RefuseAsTooLong();
    // Why the last load failed; an empty reason when it did not.
    const ParseFault& LoadFault() const { return m_loadFault; }

    // Moves a node of another document here, as a loose node; its references follow. Calls Edit.
    void Adopt(const NodeRef& node);

    SelectionNamespaces& Selection() { return m_selection; }

private:
    friend class NodeRef;

    bool Replace(std::shared_ptr<const Tree> content);
    Tree::Copies ReferencedNodes() const;
    void Redirect(const Tree::Copies& copies, const std::shared_ptr<Document>& target) noexcept;
    void FreeUnreachableNodes();

    static constexpr std::size_t kLooseAllowance = 64;

    // The content as it would load from its own text. Beside an own tree, it is kept only until the next edit.
    std::shared_ptr<const Tree> m_shared;
    std::unique_ptr<Tree> m_own;
    std::size_t m_looseLimit = kLooseAllowance;

    NodeRef* m_references = nullptr;
    SelectionNamespaces m_selection;
    ParseFault m_loadFault;
};

} // namespace Platform::Xml
