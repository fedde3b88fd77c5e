// Any bytes as a document and, after a form feed, an XPath expression whose nodes are then moved about.
// Whatever loads must save as text that loads again, before the edits and after them.

#include "kernel/Unicode.h"
#include "support/Streams.h"
#include "xml/XmlDom.h"

#include <cstdlib>

namespace
{

// Expressions are the library's own, never a job's, so one that takes long is no finding.
constexpr size_t kLongestExpression = 24;
constexpr LONG kMostEdits = 16;

CComPtr<IXMLDOMDocument2> Load(IStream* stream)
{
    CComPtr<IXMLDOMDocument2> document;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document.CoCreateInstance(CLSID_DOMDocument60);
    document->load(CComVariant(stream), &loaded);
    return loaded ? document : nullptr;
}

std::string Save(IXMLDOMDocument2* document)
{
    if (!document)
    {
        std::abort();
    }
    return ReadStream(CComQIPtr<IStream>(document));
}

// Takes the selected nodes of one document into the root of another.
void MoveNodes(IXMLDOMDocument2& source, std::string_view expression, IXMLDOMDocument2& target)
{
    CComPtr<IXMLDOMNodeList> nodes;
    CComPtr<IXMLDOMElement> root;
    target.get_documentElement(&root);
    source.selectNodes(CComBSTR(Platform::FromUtf8(expression)), &nodes);

    CComPtr<IXMLDOMNode> node;
    for (LONG index = 0; nodes && index < kMostEdits && nodes->get_item(index, &node) == S_OK; ++index)
    {
        CComBSTR name;
        CComBSTR text;
        node->get_nodeName(&name);
        node->get_text(&text);
        if (FAILED(root->appendChild(node, nullptr)) && root->removeAttribute(name) == S_FALSE)
        {
            root->setAttribute(name, CComVariant(text));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    const std::string_view input = Platform::AsText({data, size});
    const size_t parting = std::min(input.find('\f'), size);
    const CComPtr<IXMLDOMDocument2> document = Load(MakeStream(input.substr(0, parting)));
    if (!document)
    {
        return 0;
    }
    const std::string saved = Save(document);
    Save(Load(MakeStream(saved)));

    const CComPtr<IXMLDOMDocument2> copy = Load(CComQIPtr<IStream>(document));
    MoveNodes(*copy, input.substr(std::min(parting + 1, size), kLongestExpression), *document);
    Save(Load(MakeStream(Save(document))));
    return 0;
}
