// The XML parser that stands on the platform's DOM.
#pragma once

#include "Xml/NoravXmlParser.h"

class NV_UTILITIES_API MicrosoftXmlParser final : public NoravXmlParser
{
public:
    // The name appears in error messages only. `validate` is the DOM's validate-on-parse setting.
    MicrosoftXmlParser(const CXString& documentName, bool validate);

    MicrosoftXmlParser(const MicrosoftXmlParser&) = delete;
    MicrosoftXmlParser& operator=(const MicrosoftXmlParser&) = delete;

    void parse(const ByteBuffer& bytes) override;
    void parse(const CPString& text) override;
    void parse(const CXString& text) override;
    XmlDomDocument getDocument() const override;
    void convertToXmlStream(XmlOutputCallback& output, bool rootElementOnly) const override;

private:
    void parseBytes(std::span<const BYTE> bytes);
    CXString getParseError() const;

    CXString m_documentName;
    CComPtr<IXMLDOMDocument> m_document;
};
