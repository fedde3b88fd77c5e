// An XML parser that holds one document: parse, read or edit it through getDocument, and write it out again.
// Views of the document may outlive the parser.
#pragma once

#include "Strings/ByteBuffer.h"
#include "Xml/XmlDomDocument.h"
#include "Xml/XmlOutputCallback.h"

class NV_UTILITIES_API NoravXmlParser
{
public:
    virtual ~NoravXmlParser() = default;

    // Each replaces the document. Malformed XML throws CPComException (E_FAIL) with the reason and leaves it empty.
    // Bytes are UTF-8 or UTF-16.
    virtual void parse(const ByteBuffer& bytes) = 0;
    virtual void parse(const CPString& text) = 0;
    virtual void parse(const CXString& text) = 0;

    virtual XmlDomDocument getDocument() const = 0;

    // Writes the whole document, or with `rootElementOnly` no declaration and nothing else around the root.
    virtual void convertToXmlStream(XmlOutputCallback& output, bool rootElementOnly) const = 0;
};
