// Short ways through the DOM's interfaces. Texts are UTF-8.
#pragma once

#include "com/CComPtr.h"
#include "com/Stream.h"
#include "kernel/Unicode.h"
#include "xml/XmlDom.h"

#include <gtest/gtest.h>

namespace Dom
{

using Document = CComPtr<IXMLDOMDocument2>;
using Node = CComPtr<IXMLDOMNode>;

inline CComBSTR Bstr(std::string_view text)
{
    return CComBSTR(Platform::FromUtf8(text));
}

inline Document NewDocument()
{
    Document document;
    EXPECT_EQ(document.CoCreateInstance(CLSID_DOMDocument60), S_OK);
    return document;
}

inline Document Load(std::string_view xml)
{
    Document document = NewDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // loadXML answers S_FALSE for malformed text, so expecting S_OK also proves that the parse
    // succeeded.
    EXPECT_EQ(document->loadXML(Bstr(xml), &loaded), S_OK) << xml;
    return document;
}

// Unlike Load, accepts a parse failure and reports it as false, so a test can feed it bad XML. It
// still insists that the return code and the flag agree.
inline bool LoadStream(IXMLDOMDocument* document, IStream* stream)
{
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const HRESULT hr = document->load(CComVariant(stream), &loaded);
    EXPECT_EQ(hr, loaded ? S_OK : S_FALSE);
    return loaded == VARIANT_TRUE;
}

inline Document CopyOf(IXMLDOMDocument* source)
{
    Document copy = NewDocument();
    // Goes through the source's own IStream, so the copy is parsed from serialised XML and shares
    // no nodes with the source.
    EXPECT_TRUE(LoadStream(copy, CComQIPtr<IStream>(source)));
    return copy;
}

inline Node Select(IXMLDOMNode* context, std::string_view expression)
{
    Node node;
    // No match is S_FALSE, which still counts as success; the caller then gets a null node and
    // must test for it.
    EXPECT_TRUE(SUCCEEDED(context->selectSingleNode(Bstr(expression), &node))) << expression;
    return node;
}

inline Node Create(IXMLDOMDocument* document, DOMNodeType type, std::string_view name, std::string_view uri = "")
{
    Node node;
    // LONG{type} makes the variant a plain number, the form createNode expects. The new node is
    // not yet inserted anywhere.
    EXPECT_EQ(document->createNode(CComVariant(LONG{type}), Bstr(name), Bstr(uri), &node), S_OK) << name;
    return node;
}

inline std::string Get(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*getter)(BSTR*))
{
    CComBSTR text;
    // Getters may answer S_FALSE when there is no value, so any success code is accepted.
    EXPECT_TRUE(SUCCEEDED((node->*getter)(&text)));
    return Platform::ToUtf8(text.View());
}

inline std::string XmlOf(IXMLDOMNode* node)
{
    return Get(node, &IXMLDOMNode::get_xml);
}

inline std::string TextOf(IXMLDOMNode* node)
{
    return Get(node, &IXMLDOMNode::get_text);
}

// The names in a list or an attribute map, each followed by a blank.
template <typename Collection>
std::string NamesIn(const CComPtr<Collection>& collection)
{
    std::string names;
    // The collection keeps its own position, so an earlier walk would otherwise make this one
    // start midway.
    collection->reset();
    for (Node node; collection->nextNode(&node) == S_OK;)
    {
        names += Get(node, &IXMLDOMNode::get_nodeName) + ' ';
    }
    return names;
}

} // namespace Dom
