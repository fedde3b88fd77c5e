/*
 * Hands COM callers a list of nodes or an element's attributes, by index or through a cursor. The
 * shared template turns an index into an optional reference and delivers it, while the derived
 * classes decide where nodes come from. A list keeps the references it was built with; an
 * attribute map walks its element at each call, so it shows later edits.
 */
#include "xml/DomNode.h"

namespace Platform::Xml
{
namespace
{

// What lists and attribute maps have in common: items by index, and a cursor.
template <typename Interface>
class Collection : public ComObject<Interface>
{
public:
    HRESULT get_item(LONG index, IXMLDOMNode** node) override
    {
        // A negative index gives no item, and is caught before the cast would turn -1 into a huge
        // number.
        return Answer(node,
                      [&] { return Deliver(index < 0 ? std::nullopt : Item(static_cast<std::size_t>(index)), node); });
    }

    HRESULT get_length(LONG* length) override
    {
        RETURN_HR_IF(E_POINTER, !length);
        *length = static_cast<LONG>(Count());
        return S_OK;
    }

    HRESULT nextNode(IXMLDOMNode** node) override
    {
        // The cursor moves only on S_OK, so after any other answer the next call asks for the same
        // index again.
        const HRESULT hr = get_item(m_cursor, node);
        m_cursor += hr == S_OK ? 1 : 0;
        return hr;
    }

    HRESULT reset() override
    {
        m_cursor = 0;
        return S_OK;
    }

private:
    virtual std::optional<NodeRef> Item(std::size_t index) const = 0;
    virtual std::size_t Count() const = 0;

    LONG m_cursor = 0;
};

class NodeList final : public Collection<IXMLDOMNodeList>
{
public:
    NodeList(const NodeRef& context, const std::vector<xmlNode*>& nodes)
    {
        // NodeRef has a copy constructor but no move, so a growing vector would copy its
        // references and enlist them again.
        m_nodes.reserve(nodes.size());
        for (xmlNode* node : nodes)
        {
            m_nodes.push_back(context.To(*node));
        }
    }

private:
    std::optional<NodeRef> Item(std::size_t index) const override
    {
        return index < m_nodes.size() ? std::optional(m_nodes[index]) : std::nullopt;
    }

    std::size_t Count() const override { return m_nodes.size(); }

    std::vector<NodeRef> m_nodes;
};

class AttributeMap final : public Collection<IXMLDOMNamedNodeMap>
{
public:
    explicit AttributeMap(const NodeRef& element) : m_element(element) {}

    HRESULT getNamedItem(BSTR name, IXMLDOMNode** attribute) override
    {
        return Answer(attribute, [&] {
            return Deliver(m_element.ToOptional(FindAttribute(*m_element, Utf8Of(name))), attribute);
        });
    }

private:
    std::optional<NodeRef> Item(std::size_t index) const override
    {
        // Each lookup starts at the first attribute: index 2 follows next twice, and running out
        // of attributes leaves null.
        xmlNode* attribute = FirstAttribute(*m_element);
        for (; attribute && index > 0; --index)
        {
            attribute = attribute->next;
        }
        return m_element.ToOptional(attribute);
    }

    std::size_t Count() const override
    {
        std::size_t count = 0;
        for (const xmlNode* attribute = FirstAttribute(*m_element); attribute; attribute = attribute->next)
        {
            ++count;
        }
        return count;
    }

    NodeRef m_element;
};

} // namespace

CComPtr<IXMLDOMNodeList> WrapList(const NodeRef& context, const std::vector<xmlNode*>& nodes)
{
    return Make<NodeList>(context, nodes);
}

CComPtr<IXMLDOMNamedNodeMap> WrapAttributes(const NodeRef& element)
{
    return Make<AttributeMap>(element);
}

} // namespace Platform::Xml
