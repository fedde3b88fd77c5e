#include "Xml/MicrosoftXmlParser.h"

#include "LowLevelFacilities/Throw.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Windows/SafeCoInitialize.h"
#include "Windows/WindowsDesktopUtilities.h"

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
    parseBytes({text.utf8RawBytes(), text.sizeOfUtf8RawBytes()});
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
