// The base of a filter's SAX content handler. It accepts every event and does nothing; a derived handler overrides the
// events that it needs, and may write XML text to a stream with the protected members.
//
// A handler lives on the heap, starts with one reference and deletes itself with the last.
#pragma once

#include "Strings/CXString.h"
#include "com/Bstr.h"
#include "com/Stream.h"
#include "foundation/CUnknown.h"
#include "foundation/Export.h"
#include "pipeline/PrintStreams.h"
#include "xml/SaxContentHandler.h"

class NV_FILTER_UTILITIES_API CSaxHandler : public CUnknown<ISAXContentHandler>
{
public:
    CSaxHandler();

    HRESULT putDocumentLocator(ISAXLocator* locator) override;
    HRESULT startDocument() override;
    HRESULT endDocument() override;
    HRESULT startPrefixMapping(const wchar_t* prefix, int prefixLength, const wchar_t* uri, int uriLength) override;
    HRESULT endPrefixMapping(const wchar_t* prefix, int prefixLength) override;
    HRESULT startElement(const wchar_t* namespaceUri, int namespaceUriLength, const wchar_t* localName,
                         int localNameLength, const wchar_t* qualifiedName, int qualifiedNameLength,
                         ISAXAttributes* attributes) override;
    HRESULT endElement(const wchar_t* namespaceUri, int namespaceUriLength, const wchar_t* localName,
                       int localNameLength, const wchar_t* qualifiedName, int qualifiedNameLength) override;
    HRESULT characters(const wchar_t* text, int length) override;
    HRESULT ignorableWhitespace(const wchar_t* text, int length) override;
    HRESULT processingInstruction(const wchar_t* target, int targetLength, const wchar_t* data,
                                  int dataLength) override;
    HRESULT skippedEntity(const wchar_t* name, int nameLength) override;

protected:
    // Writes the whole text as UTF-8. An empty text answers E_FAIL.
    HRESULT WriteToPrintStream(const CXString* text, IPrintWriteStream* stream);
    HRESULT WriteToPrintStream(const CXString* text, ISequentialStream* stream);

    // Replaces the string by one in which & < > " and ' are entities.
    HRESULT EscapeEntity(BSTR* text);
};
