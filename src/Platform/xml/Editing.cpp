/*
 * Checks and carries out changes to the children and attributes of nodes. InsertChild and
 * ReplaceChild share Place, which tests the DOM's rules, has the target document adopt the node
 * and only then links it in. SetAttributeValue changes an existing attribute in place or builds
 * one and passes it to SetAttributeNode, which clears away those of the same name. Raw pointers
 * are used for editing only after Edit has been called on the owner.
 */
#include "xml/Editing.h"

#include <utility>

namespace Platform::Xml
{
namespace
{

// Documents that are copies of each other may share their nodes, so a node alone does not tell whose it is.
bool IsSameNode(const NodeRef& first, const NodeRef& second)
{
    return &first.Owner() == &second.Owner() && &*first == &*second;
}

bool IsChildOf(const NodeRef& child, const NodeRef& parent)
{
    // An attribute's parent pointer leads to its element too, so the type has to be tested for it
    // not to pass as a child.
    return child->type != XML_ATTRIBUTE_NODE && child->parent && IsSameNode(child.To(*child->parent), parent);
}

bool IsWithin(const NodeRef& node, const NodeRef& top)
{
    return &node.Owner() == &top.Owner() && Contains(*top, *node);
}

// A document holds at most one element and no text, and nothing precedes its declaration.
bool FitsInDocument(const Tree& tree, const xmlNode& child, const xmlNode* before, const xmlNode* leaving)
{
    const xmlNode* first = tree.DocumentNode().children;
    if (before && before != leaving && IsXmlDeclaration(*before))
    {
        return false;
    }
    if (child.type == XML_ELEMENT_NODE)
    {
        // A second element is refused unless the present root is being replaced or is itself the
        // node that moves.
        return !tree.RootElement() || tree.RootElement() == leaving || tree.RootElement() == &child;
    }
    // A declaration must go before the first node; in an empty document both pointers are null,
    // which fits as well.
    return IsXmlDeclaration(child) ? before == first : child.type == XML_PI_NODE || child.type == XML_COMMENT_NODE;
}

bool FitsInElement(const xmlNode& child)
{
    return child.type != XML_ATTRIBUTE_NODE && child.type != XML_DOCUMENT_NODE && !IsXmlDeclaration(child);
}

void Place(const NodeRef& parent, const NodeRef& child, const NodeRef* before, bool replace)
{
    Require(!before || IsChildOf(*before, parent));
    // Nothing is to be done when a node is placed before itself or replaces itself. Going on
    // would, in a replacement, detach the child just inserted.
    if (before && IsSameNode(*before, child))
    {
        return;
    }

    Tree& tree = parent.Owner().Edit();
    xmlNode* next = before ? &**before : nullptr;
    Require(parent->type == XML_DOCUMENT_NODE ? FitsInDocument(tree, *child, next, replace ? next : nullptr)
                                              : parent->type == XML_ELEMENT_NODE && FitsInElement(*child));
    // A node cannot go into its own subtree, which would close a cycle.
    Require(!IsWithin(parent, child));

    parent.Owner().Adopt(child);
    // The old child is still linked at this point because it marks the position; it is detached
    // only afterwards.
    tree.Insert(*parent, *child, next);
    if (replace)
    {
        tree.Detach(*next);
    }
}

bool HasSameName(const xmlNode& first, const xmlNode& second)
{
    // Either match is enough: a:x and b:x are the same name if both prefixes stand for one
    // namespace.
    return View(first.name) == View(second.name) &&
           (PrefixOf(first) == PrefixOf(second) || NamespaceOf(first) == NamespaceOf(second));
}

// The namespace that a prefix stands for at an element; empty when it stands for none.
std::string ResolvePrefix(const xmlNode& element, std::string_view prefix)
{
    // The nearest element wins, so an inner declaration hides an outer one. The walk ends at the
    // document node or at the top of a detached tree.
    for (const xmlNode* node = &element; node && node->type == XML_ELEMENT_NODE; node = node->parent)
    {
        if (const xmlNode* declaration = FindAttribute(*node, "xmlns:" + std::string(prefix)))
        {
            return Text(*declaration);
        }
        // An element can use a prefix without holding a declaration for it; its own namespace then
        // tells the meaning.
        if (PrefixOf(*node) == prefix)
        {
            return std::string(NamespaceOf(*node));
        }
    }
    return {};
}

} // namespace

void InsertChild(const NodeRef& parent, const NodeRef& child, const NodeRef* before)
{
    Place(parent, child, before, false);
}

void ReplaceChild(const NodeRef& parent, const NodeRef& newChild, const NodeRef& oldChild)
{
    Place(parent, newChild, &oldChild, true);
}

void RemoveChild(const NodeRef& parent, const NodeRef& child)
{
    Require(IsChildOf(child, parent));
    Tree& tree = parent.Owner().Edit();
    tree.Detach(*child);
}

std::optional<NodeRef> SetAttributeNode(const NodeRef& element, const NodeRef& attribute)
{
    // An attribute that still belongs to an element is refused; it has to be removed there first.
    Require(attribute->type == XML_ATTRIBUTE_NODE && !attribute->parent);
    Tree& tree = element.Owner().Edit();
    element.Owner().Adopt(attribute);

    std::optional<NodeRef> replaced;
    xmlNode* place = nullptr;
    // The loop steps to the next attribute before the current one is detached, as detaching
    // unlinks it.
    for (xmlNode* next = FirstAttribute(*element); next;)
    {
        // One attribute may have the same prefix and another the same namespace.
        if (xmlNode& existing = *std::exchange(next, next->next); HasSameName(existing, *attribute))
        {
            tree.Detach(existing);
            replaced.emplace(element.To(existing));
            // The new attribute goes where the old one stood: replacing b in a, b, c makes c the
            // place. Null means last.
            place = next;
        }
    }
    tree.Insert(*element, *attribute, place);
    return replaced;
}

void SetAttributeValue(const NodeRef& element, std::string_view name, std::string_view value)
{
    Tree& tree = element.Owner().Edit();
    if (xmlNode* existing = FindAttribute(*element, name))
    {
        // The attribute node stays in place and only its text changes, so its position among the
        // others is kept.
        tree.SetText(*existing, value);
        return;
    }

    const std::size_t colon = name.find(':');
    // A name without a prefix gets no namespace, since a default namespace does not apply to
    // attributes. For "a:b" the prefix looked up is "a".
    const std::string uri = colon == name.npos ? "" : ResolvePrefix(*element, name.substr(0, colon));
    const NodeRef attribute = element.To(tree.NewAttribute(name, uri));
    tree.SetText(*attribute, value);
    // FindAttribute went by the written name; this call also replaces an attribute that has the
    // same namespace under another prefix.
    SetAttributeNode(element, attribute);
}

std::optional<NodeRef> RemoveAttribute(const NodeRef& element, std::string_view name)
{
    xmlNode* found = FindAttribute(*element, name);
    if (!found)
    {
        return std::nullopt;
    }
    // The NodeRef is made before Edit, and the node is then reached through it rather than through
    // the earlier pointer.
    const NodeRef attribute = element.To(*found);
    Tree& tree = element.Owner().Edit();
    tree.Detach(*attribute);
    return attribute;
}

} // namespace Platform::Xml
