/*
 * Turns libxml2 nodes into COM objects and back, and carries text between UTF-8 and the BSTR and
 * VARIANT types of COM. Wrap picks the class for a node from its type; Unwrap recovers the NodeRef
 * from such an object when it comes back as an argument. Bad arguments leave through Check, Fail
 * and Require, so callers run these helpers inside Guard. The NodeBase members compute what the
 * DomNode templates then pass to Deliver.
 */
#include "xml/DomNode.h"

#include "kernel/Unicode.h"

namespace Platform::Xml
{
namespace
{

class DomAttribute final : public DomNode<IXMLDOMAttribute>
{
public:
    using DomNode::DomNode;

    HRESULT put_value(VARIANT value) override { return put_nodeValue(value); }
};

class DomElement final : public DomNode<IXMLDOMElement>
{
public:
    using DomNode::DomNode;

    HRESULT setAttribute(BSTR name, VARIANT value) override
    {
        return Guard([&] {
            // Both arguments are converted before the call, so a value that is not a BSTR fails
            // while the document is still untouched.
            SetAttributeValue(Node(), Utf8Of(name), Utf8Of(value));
            return S_OK;
        });
    }

    HRESULT removeAttribute(BSTR name) override
    {
        return Guard([&] { return RemoveAttribute(Node(), Utf8Of(name)) ? S_OK : S_FALSE; });
    }

    HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) override
    {
        return Guard([&] {
            // The answer is S_OK even when nothing was replaced; Deliver's S_FALSE is dropped on
            // purpose and only the null pointer tells.
            Deliver(SetAttributeNode(Node(), Unwrap(attribute)), replaced);
            return S_OK;
        });
    }
};

template <typename Object>
CComPtr<IXMLDOMNode> WrapAs(const NodeRef& node)
{
    CComPtr<IXMLDOMNode> object;
    // Detach gives up the new object's reference and Attach takes it over, so the count stays
    // right without another AddRef.
    object.Attach(Make<Object>(node).Detach());
    return object;
}

} // namespace

// The object must implement the interface that belongs to the node's type, because Deliver casts
// the result down with an unchecked static_cast.
CComPtr<IXMLDOMNode> Wrap(const NodeRef& node)
{
    switch (node->type)
    {
    case XML_DOCUMENT_NODE:
        return WrapDocument(node);
    case XML_ELEMENT_NODE:
        return WrapAs<DomElement>(node);
    case XML_ATTRIBUTE_NODE:
        return WrapAs<DomAttribute>(node);
    case XML_TEXT_NODE:
        return WrapAs<DomNode<IXMLDOMText>>(node);
    case XML_CDATA_SECTION_NODE:
        return WrapAs<DomNode<IXMLDOMCDATASection>>(node);
    case XML_PI_NODE:
        return WrapAs<DomNode<IXMLDOMProcessingInstruction>>(node);
    default:
        return WrapAs<DomNode<IXMLDOMNode>>(node);
    }
}

std::string Utf8Of(const wchar_t* text)
{
    // The text is read up to its first zero, so whatever a BSTR holds after an embedded zero is
    // not seen.
    return ToUtf8(text ? text : L"");
}

std::string Utf8Of(const VARIANT& value)
{
    // The type is compared as a whole and nothing is coerced: a VT_I4 fails, and so does VT_BSTR
    // combined with VT_BYREF.
    Check(value.vt == VT_BSTR ? S_OK : DISP_E_TYPEMISMATCH);
    return Utf8Of(value.bstrVal);
}

const NodeRef& Unwrap(IUnknown* node)
{
    // A cast across the object's bases, from its COM interface to NodeBase. It gives null for a
    // null argument as well as for an object of another implementation, and both fail alike.
    const auto* ours = dynamic_cast<const NodeBase*>(node);
    if (!ours)
    {
        Fail(E_INVALIDARG);
    }
    return ours->Node();
}

const NodeRef* Unwrap(const VARIANT& node)
{
    if (node.vt == VT_EMPTY || node.vt == VT_NULL)
    {
        return nullptr;
    }
    Check(node.vt == VT_DISPATCH || node.vt == VT_UNKNOWN ? S_OK : DISP_E_TYPEMISMATCH);
    IUnknown* object = node.vt == VT_DISPATCH ? node.pdispVal : node.punkVal;
    // An object VARIANT with a null pointer counts as holding nothing, just as VT_EMPTY does.
    return object ? &Unwrap(object) : nullptr;
}

HRESULT Deliver(std::optional<std::string_view> text, BSTR* out)
{
    // The out-argument is not written here; it keeps the null that Answer stored in it.
    if (!text)
    {
        return S_FALSE;
    }
    const std::wstring wide = FromUtf8(*text);
    *out = Allocated(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
    return S_OK;
}

HRESULT Deliver(std::optional<std::string_view> text, VARIANT* out)
{
    // The type is set only after the string exists. If making the string throws, the VARIANT is
    // still the empty one that Answer left.
    const HRESULT hr = Deliver(text, &out->bstrVal);
    out->vt = text ? VT_BSTR : VT_NULL;
    return hr;
}

std::string NodeBase::Name() const
{
    switch (m_node->type)
    {
    case XML_DOCUMENT_NODE:
        return "#document";
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    default:
        return QualifiedName(*m_node);
    }
}

std::optional<std::string_view> NodeBase::BaseName() const
{
    if (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_PI_NODE && !IsAttribute())
    {
        return std::nullopt;
    }
    // Only a namespace declaration has its prefix in its stored name.
    const std::string_view name = View(m_node->name);
    // Without a colon, find gives npos, and npos + 1 wraps to 0, which keeps the whole name. With
    // "xmlns:a" it gives 5 + 1, which leaves "a".
    return name.substr(name.find(':') + 1);
}

std::optional<std::string_view> NodeBase::NamespaceUri() const
{
    const std::string_view uri = NamespaceOf(*m_node);
    return uri.empty() ? std::nullopt : std::optional(uri);
}

std::optional<std::string> NodeBase::Value() const
{
    // This also decides what put_nodeValue accepts: a node without a value refuses to be given
    // one.
    const bool hasValue = m_node->type != XML_ELEMENT_NODE && m_node->type != XML_DOCUMENT_NODE;
    return hasValue ? std::optional(Text(*m_node)) : std::nullopt;
}

std::vector<xmlNode*> NodeBase::Children() const
{
    std::vector<xmlNode*> children;
    for (xmlNode* child = m_node->children; child; child = child->next)
    {
        children.push_back(child);
    }
    return children;
}

std::vector<xmlNode*> NodeBase::Select(const wchar_t* expression) const
{
    Require(expression != nullptr);
    return m_node.Owner().Selection().Select(*m_node, expression);
}

HRESULT NodeBase::SetText(std::string_view text) const
{
    // Edit comes before the node is read through the NodeRef; the changes in Editing.cpp keep the
    // same order.
    Tree& tree = m_node.Owner().Edit();
    tree.SetText(*m_node, text);
    return S_OK;
}

} // namespace Platform::Xml
