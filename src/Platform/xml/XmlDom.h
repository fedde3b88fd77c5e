// The XML document object model. Create a document with CoCreateInstance(CLSID_DOMDocument60, ...).
//
// - A node keeps its document alive. A removed or never-inserted node stays valid, and a node inserted into another
//   document moves there. Every list is a snapshot. A call that finds nothing answers S_FALSE and null.
// - Namespace declarations are attributes like any other, in document order. A node keeps the namespace that it was
//   made in, whatever happens to them; saved text declares what it needs.
// - The XML declaration is the document's first child, a processing instruction with the target "xml".
// - Loading drops text of white space only and get_text trims, except under xml:space="preserve".
// - A document answers IStream. Reading gives its present XML as UTF-8; writing loads it, at the next Seek, Commit or
//   Release. Loading one document from another's stream costs next to nothing until either is edited.
// - A stream is read in the encoding that it declares, as ICU takes the name, unless its first bytes show UTF-8 or
//   UTF-16. A DTD or too deep a nesting is a failed load, and nothing is ever fetched.
// - Names and text that XML cannot hold are refused with E_INVALIDARG, so a document can always be saved.
//
// A document and its nodes are used by one thread at a time.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

struct IXMLDOMDocument;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMNodeList;

enum DOMNodeType
{
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
};

struct NV_PLATFORM_API IXMLDOMNode : IDispatch
{
    virtual HRESULT get_nodeName(BSTR* name) = 0;
    virtual HRESULT get_nodeValue(VARIANT* value) = 0;
    virtual HRESULT put_nodeValue(VARIANT value) = 0;
    virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
    virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
    virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_lastChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;

    // The last argument of these four may be null. An empty or null `reference` appends.
    virtual HRESULT insertBefore(IXMLDOMNode* newChild, VARIANT reference, IXMLDOMNode** inserted) = 0;
    virtual HRESULT replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** replaced) = 0;
    virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) = 0;
    virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** appended) = 0;

    virtual HRESULT get_text(BSTR* text) = 0;
    virtual HRESULT put_text(BSTR text) = 0;
    // No node has a data type, so the typed value is the text, as VT_BSTR.
    virtual HRESULT get_nodeTypedValue(VARIANT* value) = 0;
    virtual HRESULT put_nodeTypedValue(VARIANT value) = 0;
    virtual HRESULT get_xml(BSTR* xml) = 0;

    // XPath 1.0, with the prefixes of the document's "SelectionNamespaces". A faulty expression is E_FAIL.
    virtual HRESULT selectNodes(BSTR expression, IXMLDOMNodeList** nodes) = 0;
    virtual HRESULT selectSingleNode(BSTR expression, IXMLDOMNode** node) = 0;

    virtual HRESULT get_namespaceURI(BSTR* uri) = 0;
    virtual HRESULT get_baseName(BSTR* name) = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMNode, IDispatch, "2933bf80-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMNodeList : IDispatch
{
    virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
    virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
    virtual HRESULT reset() = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMNodeList, IDispatch, "2933bf82-7b36-11d2-b20e-00c04f983e60");

// The attributes of an element as they are at each call, by qualified name.
struct NV_PLATFORM_API IXMLDOMNamedNodeMap : IDispatch
{
    virtual HRESULT getNamedItem(BSTR name, IXMLDOMNode** attribute) = 0;
    virtual HRESULT get_item(LONG index, IXMLDOMNode** attribute) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
    virtual HRESULT nextNode(IXMLDOMNode** attribute) = 0;
    virtual HRESULT reset() = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMNamedNodeMap, IDispatch, "2933bf83-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMAttribute : IXMLDOMNode
{
    virtual HRESULT put_value(VARIANT value) = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMAttribute, IXMLDOMNode, "2933bf85-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMElement : IXMLDOMNode
{
    virtual HRESULT setAttribute(BSTR name, VARIANT value) = 0;
    virtual HRESULT removeAttribute(BSTR name) = 0;
    // `replaced`, which may be null, receives the attribute that had the same name, if any.
    virtual HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMElement, IXMLDOMNode, "2933bf86-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMText : IXMLDOMNode
{};
DECLARE_INTERFACE_ID(IXMLDOMText, IXMLDOMNode, "2933bf87-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMCDATASection : IXMLDOMText
{};
DECLARE_INTERFACE_ID(IXMLDOMCDATASection, IXMLDOMText, "2933bf8a-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMProcessingInstruction : IXMLDOMNode
{};
DECLARE_INTERFACE_ID(IXMLDOMProcessingInstruction, IXMLDOMNode, "2933bf89-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMParseError : IDispatch
{
    // What kind of fault failed the last load, as HRESULT_FROM_WIN32 of a system error: ERROR_NO_UNICODE_TRANSLATION
    // where the bytes are not in the encoding that the text declares, or it declares one that is not known;
    // ERROR_FILE_TOO_LARGE where the text is too long as UTF-8, as read, converted or saved. E_FAIL where it is not
    // well-formed XML or passes a limit of its structure; S_FALSE and 0 when the load did not fail.
    virtual HRESULT get_errorCode(LONG* code) = 0;
    // Why the last load failed, with the line; S_FALSE and null when it did not.
    virtual HRESULT get_reason(BSTR* reason) = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMParseError, IDispatch, "3efaa426-272f-11d2-836f-0000f87a7782");

struct NV_PLATFORM_API IXMLDOMDocument : IXMLDOMNode
{
    virtual HRESULT get_documentElement(IXMLDOMElement** root) = 0;
    virtual HRESULT createElement(BSTR name, IXMLDOMElement** element) = 0;
    virtual HRESULT createTextNode(BSTR text, IXMLDOMText** node) = 0;
    virtual HRESULT createCDATASection(BSTR text, IXMLDOMCDATASection** section) = 0;
    virtual HRESULT createProcessingInstruction(BSTR target, BSTR data, IXMLDOMProcessingInstruction** node) = 0;
    // `type` is NODE_ELEMENT or NODE_ATTRIBUTE, as VT_I4.
    virtual HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceUri, IXMLDOMNode** node) = 0;

    // Both loads answer bad XML with S_FALSE and VARIANT_FALSE, and leave the document empty.
    // `source` holds an IStream, which is read from where it stands, in the encoding that the text declares.
    virtual HRESULT load(VARIANT source, VARIANT_BOOL* loaded) = 0;
    virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;
    // The encoding that the text declares is ignored.
    virtual HRESULT loadXML(BSTR xml, VARIANT_BOOL* loaded) = 0;
    // Validation is against a DTD. As every document with one is refused, both settings load the same documents.
    virtual HRESULT put_validateOnParse(VARIANT_BOOL validate) = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMDocument, IXMLDOMNode, "2933bf81-7b36-11d2-b20e-00c04f983e60");

struct NV_PLATFORM_API IXMLDOMDocument2 : IXMLDOMDocument
{
    // "SelectionLanguage", which can only be "XPath", and "SelectionNamespaces", such as "xmlns:a='u' xmlns:b='v'".
    virtual HRESULT setProperty(BSTR name, VARIANT value) = 0;
};
DECLARE_INTERFACE_ID(IXMLDOMDocument2, IXMLDOMDocument, "2933bf95-7b36-11d2-b20e-00c04f983e60");

inline constexpr CLSID CLSID_DOMDocument60 = MakeGuid("88d96a05-f192-11d4-a65f-0040963251e5");
