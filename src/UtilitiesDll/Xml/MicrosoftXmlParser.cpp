#include "Xml/MicrosoftXmlParser.h"

#include "LowLevelFacilities/Throw.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Windows/SafeCoInitialize.h"
#include "Windows/WindowsDesktopUtilities.h"

#include <algorithm>
#include <vector>

NrvUniquePtr<NoravXmlParser> UtilitiesLibraryHost::CreateMicrosoftXmlParser(const CXString& documentName, bool validate)
{
    return NrvUniquePtr<NoravXmlParser>(new MicrosoftXmlParser(documentName, validate));
}

MicrosoftXmlParser::MicrosoftXmlParser(const CXString& documentName, bool validate) : m_documentName(documentName)
{
    // Callers need not know of COM. The document is an in-process object, which needs an apartment only to be made.
    SafeCoInitialize apartment;
    THROW_IF_FAILED(apartment.TryInitializeCom(COINIT_APARTMENTTHREADED, false));
    THROW_IF_FAILED(m_document.CoCreateInstance(CLSID_DOMDocument60));
    THROW_IF_FAILED(m_document->put_validateOnParse(validate ? VARIANT_TRUE : VARIANT_FALSE));
}

void MicrosoftXmlParser::parse(const ByteBuffer& bytes)
{
    parseBytes(bytes);
}

void MicrosoftXmlParser::parse(const CPString& text)
{
    // A text is UTF-8 whatever encoding it declares, and the byte-order mark tells the DOM so.
    constexpr BYTE kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
    const std::span<const BYTE> bytes(text.utf8RawBytes(), text.sizeOfUtf8RawBytes());
    if (bytes.size() >= std::size(kUtf8Mark) && std::equal(std::begin(kUtf8Mark), std::end(kUtf8Mark), bytes.begin()))
    {
        parseBytes(bytes);
        return;
    }
    std::vector<BYTE> marked(std::begin(kUtf8Mark), std::end(kUtf8Mark));
    marked.insert(marked.end(), bytes.begin(), bytes.end());
    parseBytes(marked);
}

void MicrosoftXmlParser::parse(const CXString& text)
{
    parse(CPString(text));
}

XmlDomDocument MicrosoftXmlParser::getDocument() const
{
    return XmlDomDocument(*m_document);
}

void MicrosoftXmlParser::convertToXmlStream(XmlOutputCallback& output, bool rootElementOnly) const
{
    output.write((rootElementOnly ? getDocument().GetRootElement() : XmlDomNode(m_document)).GetXml());
}

void MicrosoftXmlParser::parseBytes(std::span<const BYTE> bytes)
{
    const CComPtr<IStream> stream = WindowsDesktopUtilities::CreateReadOnlyIStreamFromBuffer(bytes);
    THROW_HR_IF(E_OUTOFMEMORY, !stream);

    VARIANT_BOOL loaded = VARIANT_FALSE;
    THROW_IF_FAILED(m_document->load(CComVariant(stream), &loaded));
    THROW_HR_IF(E_FAIL, loaded != VARIANT_TRUE, "Cannot parse the XML document \"%s\". %s", m_documentName,
                getParseError());
}

CXString MicrosoftXmlParser::getParseError() const
{
    CComPtr<IXMLDOMParseError> error;
    CComBSTR reason;
    THROW_IF_FAILED(m_document->get_parseError(&error));
    THROW_IF_FAILED(error->get_reason(&reason));
    return reason;
}
