// Construction, and the DOM as a whole.

#include "printschema/PrintSchemaXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/SchemaText.h"

#include <algorithm>

PrintSchemaXmlDocument::PrintSchemaXmlDocument(LPCWSTR rootName, IXMLDOMDocument2* dom)
    : m_dom(dom), m_rootName(rootName)
{
    if (m_dom)
    {
        InitInstance();
    }
}

PrintSchemaXmlDocument::PrintSchemaXmlDocument(LPCWSTR rootName, IStream* stream) : m_rootName(rootName)
{
    THROW_IF_FAILED(CreateIXMLDOMDocumentFromIStream(stream, &m_dom));
    InitInstance();
}

PrintSchemaXmlDocument::PrintSchemaXmlDocument(LPCWSTR rootName, const CXString& xml) : m_rootName(rootName)
{
    THROW_IF_FAILED(m_dom.CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER));

    // What precedes the markup, such as a byte-order mark, would fail the load.
    const CXString markup = xml.Mid(std::max(xml.Find(L'<'), 0));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    THROW_IF_FAILED(m_dom->loadXML(markup.ToBstr(), &loaded));
    THROW_HR_IF(E_FAIL, loaded != VARIANT_TRUE);

    InitInstance();
}

PrintSchemaXmlDocument::~PrintSchemaXmlDocument() = default;

bool PrintSchemaXmlDocument::HasDomDocument() const
{
    return m_dom != nullptr;
}

IXMLDOMDocument2* PrintSchemaXmlDocument::GetDomDocument() const
{
    return m_dom;
}

IXMLDOMNode* PrintSchemaXmlDocument::GetRootNode() const
{
    return m_root;
}

HRESULT PrintSchemaXmlDocument::get_xml(BSTR* xml) const
{
    return m_dom ? m_dom->get_xml(xml) : E_FAIL;
}

HRESULT PrintSchemaXmlDocument::SetProcessingInstructionsEncodingUtf8()
{
    RETURN_HR_IF(S_FALSE, !m_dom);

    CComPtr<IXMLDOMNode> firstChild;
    RETURN_IF_FAILED(m_dom->get_firstChild(&firstChild));
    RETURN_HR_IF(E_FAIL, !firstChild);

    // Only at the start is it a declaration: the root element may well carry those characters as CDATA.
    CComBSTR markup;
    RETURN_IF_FAILED(firstChild->get_xml(&markup));
    RETURN_HR_IF(E_FAIL, !markup.View().starts_with(L"<?xml "));

    CComPtr<IXMLDOMProcessingInstruction> declaration;
    RETURN_IF_FAILED(m_dom->createProcessingInstruction(CComBSTR(L"xml"), CComBSTR(L" version='1.0' encoding='UTF-8'"),
                                                        &declaration));
    return m_dom->replaceChild(declaration, firstChild, nullptr);
}

HRESULT PrintSchemaXmlDocument::DebugDumpXmlToFileInTempDirectory(const CXString& /*fileName*/,
                                                                  const CXString& /*description*/) const
{
    return S_OK;
}

IXMLDOMDocument2* PrintSchemaXmlDocument::RequireDom() const
{
    THROW_HR_IF(E_PENDING, !m_dom);
    return m_dom;
}

HRESULT CreateCopyOfIXMLDOMDocument(IXMLDOMDocument2* source, IXMLDOMDocument2** result)
{
    RETURN_HR_IF(E_POINTER, !source || !result);
    *result = nullptr;

    CComPtr<IStream> stream;
    RETURN_IF_FAILED(source->QueryInterface(IID_PPV_ARGS(&stream)));
    return CreateIXMLDOMDocumentFromIStream(stream, result);
}

HRESULT CreateIXMLDOMDocumentFromIStream(IStream* stream, IXMLDOMDocument2** result)
{
    RETURN_HR_IF(E_POINTER, !stream || !result);
    *result = nullptr;

    CComPtr<IXMLDOMDocument2> dom;
    RETURN_IF_FAILED(dom.CoCreateInstance(CLSID_DOMDocument60));
    RETURN_IF_FAILED(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    RETURN_IF_FAILED(dom->put_validateOnParse(VARIANT_FALSE));

    VARIANT_BOOL loaded = VARIANT_FALSE;
    RETURN_IF_FAILED(dom->load(CComVariant(stream), &loaded));
    RETURN_HR_IF(E_FAIL, loaded != VARIANT_TRUE);

    *result = dom.Detach();
    return S_OK;
}
