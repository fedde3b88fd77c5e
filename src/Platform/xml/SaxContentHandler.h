// The callbacks through which a SAX reader reports a document's content. Every text comes with its length and need not
// end in a null.
#pragma once

#include "com/Unknown.h"

// Declared without a body, since the handler passes them by pointer alone.
struct ISAXAttributes;
struct ISAXLocator;

// Callers reach these methods through the virtual table, so their order and signatures are part of
// the binary contract: inserting or moving one breaks handlers that are already built.
struct NV_PLATFORM_API ISAXContentHandler : IUnknown
{
    virtual HRESULT putDocumentLocator(ISAXLocator* locator) = 0;
    virtual HRESULT startDocument() = 0;
    virtual HRESULT endDocument() = 0;
    // A SAX reader reports a mapping before the startElement of the element that declares it, and
    // its end after the matching endElement. The default namespace has an empty prefix.
    virtual HRESULT startPrefixMapping(const wchar_t* prefix, int prefixLength, const wchar_t* uri, int uriLength) = 0;
    virtual HRESULT endPrefixMapping(const wchar_t* prefix, int prefixLength) = 0;
    virtual HRESULT startElement(const wchar_t* namespaceUri, int namespaceUriLength, const wchar_t* localName,
                                 int localNameLength, const wchar_t* qualifiedName, int qualifiedNameLength,
                                 ISAXAttributes* attributes) = 0;
    virtual HRESULT endElement(const wchar_t* namespaceUri, int namespaceUriLength, const wchar_t* localName,
                               int localNameLength, const wchar_t* qualifiedName, int qualifiedNameLength) = 0;
    // One run of text may arrive in several calls, so a handler must join the pieces until the
    // next other event.
    virtual HRESULT characters(const wchar_t* text, int length) = 0;
    virtual HRESULT ignorableWhitespace(const wchar_t* text, int length) = 0;
    virtual HRESULT processingInstruction(const wchar_t* target, int targetLength, const wchar_t* data,
                                          int dataLength) = 0;
    virtual HRESULT skippedEntity(const wchar_t* name, int nameLength) = 0;
};
DECLARE_INTERFACE_ID(ISAXContentHandler, IUnknown, "1545cdfa-9e4e-4497-a8a4-2bf7d0112c44");
