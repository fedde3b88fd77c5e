// The COM face of a node. DomNode implements IXMLDOMNode for each of the interfaces that derive from it; an object is
// no more than a NodeRef, and any number of them may stand for one node.
#pragma once

#include "com/ComObject.h"
#include "xml/Editing.h"
#include "xml/Markup.h"
#include "xml/XmlDom.h"

namespace Platform::Xml
{

CComPtr<IXMLDOMNode> Wrap(const NodeRef& node);
CComPtr<IXMLDOMNode> WrapDocument(const NodeRef& documentNode);
// The nodes are raw pointers into the document that owns the context node.
CComPtr<IXMLDOMNodeList> WrapList(const NodeRef& context, const std::vector<xmlNode*>& nodes);
CComPtr<IXMLDOMNamedNodeMap> WrapAttributes(const NodeRef& element);

// Arguments. A null text is empty; a VARIANT of the wrong type fails with DISP_E_TYPEMISMATCH.
std::string Utf8Of(const wchar_t* text);
std::string Utf8Of(const VARIANT& value);
// The reference points into the object itself, so it is good only while the caller keeps that
// object alive. Null or a foreign object fails with E_INVALIDARG.
const NodeRef& Unwrap(IUnknown* node);
// Null for a VARIANT that holds nothing.
const NodeRef* Unwrap(const VARIANT& node);

// Each of these hands a result to the caller; nothing is S_FALSE.
HRESULT Deliver(std::optional<std::string_view> text, BSTR* out);
// Missing text becomes VT_NULL, which differs from the VT_EMPTY that a failed call leaves behind.
HRESULT Deliver(std::optional<std::string_view> text, VARIANT* out);

// The cast is unchecked, so Interface must be one that Wrap's object for this type of node
// implements. Unlike the text overloads, this one accepts a null out-argument.
template <typename Interface>
HRESULT Deliver(const std::optional<NodeRef>& node, Interface** out)
{
    if (out)
    {
        *out = node ? static_cast<Interface*>(Wrap(*node).Detach()) : nullptr;
    }
    return node ? S_OK : S_FALSE;
}

// The frame of a method with an out-argument that must be there.
template <typename Result, typename Body>
HRESULT Answer(Result* out, const Body& body)
{
    // The pointer is tested before it is cleared, and cleared before the body runs, so a failure
    // in the body leaves null or an empty VARIANT. What the caller had there is overwritten, not
    // released.
    RETURN_HR_IF(E_POINTER, !out);
    *out = {};
    return Guard(body);
}

// What IXMLDOMNode answers about any node.
class NodeBase
{
public:
    explicit NodeBase(const NodeRef& node) : m_node(node) {}
    virtual ~NodeBase() = default;

    const NodeRef& Node() const { return m_node; }

protected:
    // A null pointer becomes an empty optional, which Deliver turns into a null result and
    // S_FALSE. That is how the ends of the tree are reported.
    std::optional<NodeRef> At(xmlNode* node) const { return m_node.ToOptional(node); }

    std::string Name() const;
    // A view into the name stored in the node, so it must be copied before the document changes.
    // Deliver copies it at once.
    std::optional<std::string_view> BaseName() const;
    std::optional<std::string_view> NamespaceUri() const;
    std::optional<std::string> Value() const;
    std::vector<xmlNode*> Children() const;
    std::vector<xmlNode*> Select(const wchar_t* expression) const;
    HRESULT SetText(std::string_view text) const;

    bool IsAttribute() const { return m_node->type == XML_ATTRIBUTE_NODE; }

private:
    NodeRef m_node;
};

// Methods with a required out-argument run in Answer, those without one in Guard, and the
// structural changes in Change, where the out-argument is optional.
template <typename Interface>
class DomNode : public ComObject<Interface>, public NodeBase
{
public:
    using NodeBase::NodeBase;

    HRESULT get_nodeName(BSTR* name) override
    {
        // The temporary string lives until the whole call to Deliver has ended, so the view that
        // Deliver receives stays valid.
        return Answer(name, [&] { return Deliver(Name(), name); });
    }

    HRESULT get_nodeValue(VARIANT* value) override
    {
        return Answer(value, [&] { return Deliver(Value(), value); });
    }

    HRESULT put_nodeValue(VARIANT value) override
    {
        // The node is asked first, so an element or a document answers E_FAIL whatever the type of
        // the argument.
        return Guard([&] { return Value() ? SetText(Utf8Of(value)) : E_FAIL; });
    }

    // libxml2 numbers its node types as the DOM does.
    HRESULT get_nodeType(DOMNodeType* type) override
    {
        RETURN_HR_IF(E_POINTER, !type);
        *type = static_cast<DOMNodeType>(Node()->type);
        return S_OK;
    }

    HRESULT get_parentNode(IXMLDOMNode** parent) override
    {
        // libxml2 sets an attribute's parent to its element, but in the DOM an attribute has no
        // parent.
        return Answer(parent, [&] { return Deliver(At(IsAttribute() ? nullptr : Node()->parent), parent); });
    }

    HRESULT get_childNodes(IXMLDOMNodeList** children) override
    {
        // CopyTo adds the caller's reference; the temporary pointer then releases its own.
        return Answer(children, [&] { return WrapList(Node(), Children()).CopyTo(children); });
    }

    HRESULT get_firstChild(IXMLDOMNode** child) override
    {
        return Answer(child, [&] { return Deliver(At(Node()->children), child); });
    }

    HRESULT get_lastChild(IXMLDOMNode** child) override
    {
        return Answer(child, [&] { return Deliver(At(Node()->last), child); });
    }

    HRESULT get_nextSibling(IXMLDOMNode** sibling) override
    {
        // libxml2 chains the attributes of an element through next, but the DOM does not count
        // them as siblings.
        return Answer(sibling, [&] { return Deliver(At(IsAttribute() ? nullptr : Node()->next), sibling); });
    }

    HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override
    {
        return Answer(attributes, [&] {
            // Only an element has a map, even an empty one; any other node answers null and
            // S_FALSE.
            return Node()->type == XML_ELEMENT_NODE ? WrapAttributes(Node()).CopyTo(attributes) : S_FALSE;
        });
    }

    HRESULT insertBefore(IXMLDOMNode* newChild, VARIANT reference, IXMLDOMNode** inserted) override
    {
        // A reference that holds nothing puts the new child last.
        return Change(newChild, inserted, [&] { InsertChild(Node(), Unwrap(newChild), Unwrap(reference)); });
    }

    HRESULT replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** replaced) override
    {
        // The old child is the one answered, as the DOM asks, not the new one.
        return Change(oldChild, replaced, [&] { ReplaceChild(Node(), Unwrap(newChild), Unwrap(oldChild)); });
    }

    HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) override
    {
        return Change(child, removed, [&] { RemoveChild(Node(), Unwrap(child)); });
    }

    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** appended) override
    {
        // A zeroed VARIANT is VT_EMPTY, which Unwrap reads as no reference node.
        return insertBefore(newChild, VARIANT{}, appended);
    }

    HRESULT get_text(BSTR* text) override
    {
        // The text is trimmed here, while get_nodeValue hands out the text as Value gives it.
        return Answer(text, [&] { return Deliver(TrimmedText(*Node()), text); });
    }

    HRESULT put_text(BSTR text) override
    {
        return Guard([&] { return SetText(Utf8Of(text)); });
    }

    HRESULT get_nodeTypedValue(VARIANT* value) override
    {
        // The same trimmed text as get_text gives; no data type is applied to it.
        return Answer(value, [&] { return Deliver(TrimmedText(*Node()), value); });
    }

    HRESULT put_nodeTypedValue(VARIANT value) override
    {
        // Unlike put_nodeValue, this does not ask for a Value first, so an element's content can
        // be set through it.
        return Guard([&] { return SetText(Utf8Of(value)); });
    }

    HRESULT get_xml(BSTR* xml) override
    {
        return Answer(xml, [&] { return Deliver(Markup(*Node()), xml); });
    }

    HRESULT selectNodes(BSTR expression, IXMLDOMNodeList** nodes) override
    {
        return Answer(nodes, [&] { return WrapList(Node(), Select(expression)).CopyTo(nodes); });
    }

    HRESULT selectSingleNode(BSTR expression, IXMLDOMNode** node) override
    {
        return Answer(node, [&] {
            // The whole expression is evaluated even though only the first result is used. No
            // match gives null and S_FALSE; a null expression fails.
            const std::vector<xmlNode*> nodes = Select(expression);
            return Deliver(At(nodes.empty() ? nullptr : nodes.front()), node);
        });
    }

    HRESULT get_namespaceURI(BSTR* uri) override
    {
        return Answer(uri, [&] { return Deliver(NamespaceUri(), uri); });
    }

    HRESULT get_baseName(BSTR* name) override
    {
        return Answer(name, [&] { return Deliver(BaseName(), name); });
    }

private:
    // The frame of a change that answers one of its own arguments, if the caller wants it.
    template <typename Body>
    static HRESULT Change(IXMLDOMNode* argument, IXMLDOMNode** out, const Body& body)
    {
        // The body unwraps the argument, so a null or foreign one fails here and is not handed
        // back below.
        const HRESULT hr = Guard([&] {
            body();
            return S_OK;
        });
        // The caller gets a new reference to the very object it passed in, not another wrapper of
        // the same node. After a failure it gets null.
        if (out)
        {
            *out = CComPtr<IXMLDOMNode>(SUCCEEDED(hr) ? argument : nullptr).Detach();
        }
        return hr;
    }
};

} // namespace Platform::Xml
