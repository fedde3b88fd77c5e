#include "xml/Document.h"

#include "xml/Markup.h"

#include <utility>

namespace Platform::Xml
{
namespace
{

std::shared_ptr<const Tree> EmptyTree()
{
    static const auto empty = std::make_shared<const Tree>();
    return empty;
}

} // namespace

NodeRef::NodeRef(std::shared_ptr<Document> document, xmlNode& node) noexcept
    : m_document(std::move(document)), m_node(&node)
{
    Enlist();
}

NodeRef::NodeRef(const NodeRef& other) noexcept : NodeRef(other.m_document, *other) {}

NodeRef::~NodeRef()
{
    Delist();
}

void NodeRef::Enlist() noexcept
{
    m_previous = nullptr;
    m_next = std::exchange(m_document->m_references, this);
    if (m_next)
    {
        m_next->m_previous = this;
    }
}

void NodeRef::Delist() noexcept
{
    (m_previous ? m_previous->m_next : m_document->m_references) = m_next;
    if (m_next)
    {
        m_next->m_previous = m_previous;
    }
}

NodeRef Document::Create()
{
    const auto document = std::make_shared<Document>();
    document->m_shared = EmptyTree();
    return {document, document->Read().DocumentNode()};
}

const Tree& Document::Read() const
{
    return m_own ? *m_own : *m_shared;
}

Tree& Document::Edit()
{
    if (!m_own)
    {
        Tree::Copies copies = ReferencedNodes();
        m_own = m_shared->Clone(copies);
        Redirect(copies, shared_from_this());
    }
    m_shared.reset();
    if (m_own->LooseCount() > m_looseLimit)
    {
        FreeUnreachableNodes();
    }
    return *m_own;
}

bool Document::Load(std::string_view bytes, DeclaredEncoding declared, std::size_t maxLength)
{
    m_loadFault = {};
    std::shared_ptr<const Tree> content = Tree::Load(bytes, &m_loadFault, declared, maxLength);

    // A byte stands for a few characters at most, as 0xC0 0xE9 of ISCII stand for three letters, and a character saves
    // as six bytes at most, as a quote saves as "&quot;". So only a long text can save as more than the limit, and it
    // is saved once to see.
    constexpr std::size_t kMostSavedBytesOfAByte = 64;
    if (content && bytes.size() > maxLength / kMostSavedBytesOfAByte &&
        Markup(content->DocumentNode()).size() > maxLength)
    {
        return RefuseAsTooLong();
    }
    return Replace(std::move(content));
}

bool Document::RefuseAsTooLong()
{
    m_loadFault = {ParseFault::Kind::Length, "The text is too long"};
    return Replace(nullptr);
}

bool Document::LoadCopyOf(Document& source)
{
    m_loadFault = {};
    if (!source.m_shared || !source.m_shared->RootElement())
    {
        std::shared_ptr<const Tree> content = Tree::Load(Markup(source.Read().DocumentNode()), &m_loadFault);
        if (!content)
        {
            return Replace(nullptr);
        }
        source.m_shared = std::move(content);
    }
    return Replace(source.m_shared);
}

void Document::Adopt(const NodeRef& node)
{
    Tree& tree = Edit();
    const std::shared_ptr<Document> source = node.m_document;
    if (source.get() == this)
    {
        return;
    }

    Tree& sourceTree = source->Edit();
    Tree::Copies copies = source->ReferencedNodes();
    tree.NewCopy(*node, copies);
    sourceTree.Detach(*node);
    source->Redirect(copies, shared_from_this());
}

bool Document::Replace(std::shared_ptr<const Tree> content)
{
    const bool loaded = content != nullptr;
    if (!loaded)
    {
        content = EmptyTree();
    }

    // Nodes that callers still hold live on in a document of their own.
    const auto former = std::make_shared<Document>();
    former->m_selection = m_selection;
    Tree::Copies leaving = ReferencedNodes();
    const Tree::Copies staying{{&Read().DocumentNode(), &content->DocumentNode()}};
    for (auto& [node, destination] : leaving)
    {
        destination = staying.contains(node) ? nullptr : const_cast<xmlNode*>(node);
    }

    const std::shared_ptr<Document> self = shared_from_this();
    Redirect(leaving, former);
    Redirect(staying, self);
    former->m_own = std::move(m_own);
    former->m_shared = std::exchange(m_shared, std::move(content));
    return loaded;
}

Tree::Copies Document::ReferencedNodes() const
{
    Tree::Copies nodes;
    for (const NodeRef* reference = m_references; reference; reference = reference->m_next)
    {
        nodes.emplace(reference->m_node, nullptr);
    }
    return nodes;
}

// The caller keeps this document alive, as it may lose its last reference.
void Document::Redirect(const Tree::Copies& copies, const std::shared_ptr<Document>& target) noexcept
{
    for (NodeRef* next = m_references; next;)
    {
        NodeRef& reference = *std::exchange(next, next->m_next);
        if (const auto copy = copies.find(reference.m_node); copy != copies.end() && copy->second)
        {
            reference.Delist();
            reference.m_document = target;
            reference.m_node = copy->second;
            reference.Enlist();
        }
    }
}

void Document::FreeUnreachableNodes()
{
    std::unordered_set<const xmlNode*> inUse;
    std::size_t references = 0;
    for (const NodeRef* reference = m_references; reference; reference = reference->m_next, ++references)
    {
        const xmlNode* top = reference->m_node;
        while (top->parent)
        {
            top = top->parent;
        }
        inUse.insert(top);
    }
    m_own->FreeLooseExcept(inUse);

    // Waiting for as many new loose nodes as there are references keeps the cost per edit constant.
    m_looseLimit = m_own->LooseCount() + references + kLooseAllowance;
}

} // namespace Platform::Xml
