/*
 * Lets COM callers create nodes in, load and configure a DOM document whose state lives in a
 * Document. The create methods call Edit first and then wrap the new node in a reference. The
 * loads replace the content and record a fault, which get_parseError copies into an object of its
 * own, so a later load doesn't change it. A load also moves this object's reference to the new
 * document node, so State answers the same Document afterwards.
 */
#include "kernel/CallHook.h"
#include "xml/DocumentStream.h"
#include "xml/DomNode.h"

namespace Platform::Xml
{
namespace
{

class ParseError final : public ComObject<IXMLDOMParseError>
{
public:
    explicit ParseError(ParseFault fault) : m_fault(std::move(fault)) {}

    HRESULT get_errorCode(LONG* code) override
    {
        // An empty reason means that there was no fault, whatever the kind: the code is then 0 and
        // the answer S_FALSE.
        return Answer(code, [&] {
            *code = m_fault.reason.empty() ? 0 : kCodes[static_cast<std::size_t>(m_fault.kind)];
            return m_fault.reason.empty() ? S_FALSE : S_OK;
        });
    }

    HRESULT get_reason(BSTR* reason) override
    {
        return Answer(reason, [&] { return m_fault.reason.empty() ? S_FALSE : Deliver(m_fault.reason, reason); });
    }

private:
    // By ParseFault::Kind.
    static constexpr HRESULT kCodes[] = {
        E_FAIL,
        HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION),
        HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE),
    };

    ParseFault m_fault;
};

class DomDocument final : public DomNode<IXMLDOMDocument2>
{
public:
    // Without an argument, each object gets a new, empty document; WrapDocument instead shares the
    // state of an existing one.
    explicit DomDocument(const NodeRef& documentNode = Document::Create()) : DomNode(documentNode) {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IStream && iid != IID_ISequentialStream)
        {
            return DomNode::QueryInterface(iid, object);
        }
        return Answer(object, [&] { return Make<DocumentStream>(Identity(), State())->QueryInterface(iid, object); });
    }

    HRESULT get_documentElement(IXMLDOMElement** root) override
    {
        return Answer(root, [&] { return Deliver(At(State().Read().RootElement()), root); });
    }

    HRESULT createElement(BSTR name, IXMLDOMElement** element) override
    {
        // The new element has no parent yet; its reference is what keeps a later Edit from freeing
        // it as unreachable.
        return Answer(element, [&] { return Deliver(At(&State().Edit().NewElement(Utf8Of(name), "")), element); });
    }

    HRESULT createTextNode(BSTR text, IXMLDOMText** node) override
    {
        return Answer(node, [&] { return Deliver(At(&State().Edit().NewText(Utf8Of(text))), node); });
    }

    HRESULT createCDATASection(BSTR text, IXMLDOMCDATASection** section) override
    {
        return Answer(section, [&] {
            return Deliver(At(&State().Edit().NewText(Utf8Of(text), XML_CDATA_SECTION_NODE)), section);
        });
    }

    HRESULT createProcessingInstruction(BSTR target, BSTR data, IXMLDOMProcessingInstruction** node) override
    {
        return Answer(node,
                      [&] { return Deliver(At(&State().Edit().NewInstruction(Utf8Of(target), Utf8Of(data))), node); });
    }

    HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceUri, IXMLDOMNode** node) override
    {
        return Answer(node, [&] {
            Check(RunCallHook("IXMLDOMDocument::createNode"));
            // No other variant type is converted, so even an element type passed as VT_I2 is
            // refused, before Edit is called.
            Require(type.vt == VT_I4 && (type.lVal == NODE_ELEMENT || type.lVal == NODE_ATTRIBUTE));
            const auto create = type.lVal == NODE_ELEMENT ? &Tree::NewElement : &Tree::NewAttribute;
            return Deliver(At(&(State().Edit().*create)(Utf8Of(name), Utf8Of(namespaceUri))), node);
        });
    }

    HRESULT load(VARIANT source, VARIANT_BOOL* loaded) override
    {
        return Answer(loaded, [&] {
            // The source may itself be a DomDocument: the query then yields a new DocumentStream
            // at its start, and LoadFrom shares that document's tree instead of reading its text.
            const CComQIPtr<IStream> stream(source.vt == VT_UNKNOWN ? source.punkVal : nullptr);
            Require(stream);
            return Report(DocumentStream::LoadFrom(*stream, State()), *loaded);
        });
    }

    HRESULT get_parseError(IXMLDOMParseError** error) override
    {
        return Answer(error, [&] { return Make<ParseError>(State().LoadFault()).CopyTo(error); });
    }

    HRESULT loadXML(BSTR xml, VARIANT_BOOL* loaded) override
    {
        // The text is UTF-8 by now, so an encoding named in its XML declaration, such as UTF-16,
        // no longer describes the bytes.
        return Answer(loaded, [&] { return Report(State().Load(Utf8Of(xml), DeclaredEncoding::Ignore), *loaded); });
    }

    HRESULT put_validateOnParse(VARIANT_BOOL) override { return S_OK; }

    HRESULT setProperty(BSTR name, VARIANT value) override
    {
        return Guard([&] {
            const std::wstring_view property = name ? name : L"";
            if (property == L"SelectionNamespaces")
            {
                // This replaces the earlier namespaces as a whole, and they stay in force across
                // loads because Replace leaves them in the Document.
                State().Selection() = SelectionNamespaces(Utf8Of(value));
                return S_OK;
            }
            return property == L"SelectionLanguage" && Utf8Of(value) == "XPath" ? S_OK : E_FAIL;
        });
    }

private:
    Document& State() const { return Node().Owner(); }

    static HRESULT Report(bool succeeded, VARIANT_BOOL& loaded)
    {
        // Text that doesn't parse is no COM error: S_FALSE passes SUCCEEDED, so callers must look
        // at the flag or at S_OK.
        loaded = succeeded ? VARIANT_TRUE : VARIANT_FALSE;
        return succeeded ? S_OK : S_FALSE;
    }
};

const ClassRegistration kRegistration{CLSID_DOMDocument60, CreateObject<DomDocument>};

} // namespace

CComPtr<IXMLDOMNode> WrapDocument(const NodeRef& documentNode)
{
    return Make<DomDocument>(documentNode);
}

} // namespace Platform::Xml
