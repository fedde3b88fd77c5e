/*
 * Edits documents through the COM interfaces of the XML DOM and compares both the HRESULT of an
 * edit and the markup saved afterwards. The DomEditing tests change one tree step by step, so
 * later expectations depend on the order of the earlier calls, and they look at refusals,
 * namespace declarations and escaping. The DomLifetime tests hold nodes, lists or copies while
 * their document changes, reloads or is released, then read or edit them again. Shared helpers
 * load a document, find nodes by XPath and return the text or markup to compare.
 */
#include "Dom.h"

using namespace Dom;

namespace
{

// Asks the found node for IXMLDOMElement, which has setAttribute and removeAttribute where
// IXMLDOMNode has not. The pointer is null if the node is no element, and callers use it
// unchecked, so the expression must match one.
CComQIPtr<IXMLDOMElement> Element(IXMLDOMNode* context, std::string_view expression)
{
    return Select(context, expression);
}

// Passes the namespace URI directly, so the attribute's namespace does not hang on the
// declarations in scope at the element. The value is 1, which tells a new attribute from the 0 in
// the markup of the namesake test.
void AddAttribute(IXMLDOMDocument* document, IXMLDOMNode* element, const char* name, const char* uri)
{
    const CComQIPtr<IXMLDOMAttribute> attribute(Create(document, NODE_ATTRIBUTE, name, uri));
    EXPECT_EQ(attribute->put_value(CComVariant(L"1")), S_OK);
    EXPECT_EQ(CComQIPtr<IXMLDOMElement>(element)->setAttributeNode(attribute, nullptr), S_OK);
}

TEST(DomEditing, InsertsMovesReplacesAndRemoves)
{
    const Document document = Load("<r><a/>text<b/></r>");
    const Node root = Select(document, "/r");
    const Node a = Select(root, "a");
    const Node b = Select(root, "b");
    CComPtr<IXMLDOMText> more;
    document->createTextNode(Bstr("more"), &more);

    EXPECT_EQ(root->insertBefore(more, CComVariant(b), nullptr), S_OK);
    // A node that already has a place is moved, not copied: a, text, more, b becomes b, a, text,
    // more.
    EXPECT_EQ(root->insertBefore(b, CComVariant(a), nullptr), S_OK);
    EXPECT_EQ(XmlOf(document), "<r><b/><a/>textmore</r>");
    // The two neighbouring texts save as one run, yet the held node still has its own four
    // letters, so they were not merged.
    EXPECT_EQ(TextOf(more), "more");

    Node replaced;
    EXPECT_EQ(root->replaceChild(Create(document, NODE_ELEMENT, "c"), a, &replaced), S_OK);
    // The node handed back by replaceChild is free to be inserted elsewhere; here it goes beneath
    // b.
    EXPECT_EQ(b->appendChild(replaced, nullptr), S_OK);
    EXPECT_EQ(root->removeChild(more, nullptr), S_OK);
    EXPECT_EQ(XmlOf(document), "<r><b><a/></b><c/>text</r>");

    Node parent;
    EXPECT_EQ(more->get_parentNode(&parent), S_FALSE);
    // The parent of the root element is the document node, and removing the root through it leaves
    // nothing to save.
    ASSERT_EQ(root->get_parentNode(&parent), S_OK);
    EXPECT_EQ(parent->removeChild(root, nullptr), S_OK);
    EXPECT_EQ(XmlOf(document), "");
}

TEST(DomEditing, RefusesWhatWouldNotBeWellFormed)
{
    const char* xml = R"(<?xml version="1.0"?><r v="1"><a><b/></a></r>)";
    const Document document = Load(xml);
    const Node root = Select(document, "/r");
    const Node b = Select(document, "//b");
    Node declaration;
    document->get_firstChild(&declaration);
    CComPtr<IXMLDOMElement> element;
    CComPtr<IXMLDOMProcessingInstruction> instruction;

    // The calls run in the order listed and on one document, so the comparison of the markup at
    // the end shows that no refused edit left a trace. They try a node inside itself or its
    // descendant, null, a misplaced declaration or attribute, a node of another parent or
    // document, a second root, and names or data that would break out of their markup.
    const HRESULT answers[] = {
        b->appendChild(root, nullptr),
        b->appendChild(b, nullptr),
        b->appendChild(nullptr, nullptr),
        b->appendChild(declaration, nullptr),
        b->appendChild(Select(root, "@v"), nullptr),
        root->removeChild(b, nullptr),
        root->removeChild(Select(root, "@v"), nullptr),
        root->removeChild(Select(CopyOf(document), "//a"), nullptr),
        document->appendChild(b, nullptr),
        document->insertBefore(root, CComVariant(declaration), nullptr),
        root->put_text(Bstr("bell \a")),
        document->createElement(Bstr(""), &element),
        document->createElement(Bstr("a b"), &element),
        document->createElement(Bstr("undeclared:a"), &element),
        Element(document, "/r")->setAttribute(Bstr("x=\"1\" y"), CComVariant(L"")),
        document->createProcessingInstruction(Bstr("xml"), Bstr("nonsense"), &instruction),
        document->createProcessingInstruction(Bstr("p"), Bstr("?><?q"), &instruction),
    };
    for (const HRESULT& answer : answers)
    {
        // The case number comes from the element's address, so the loop variable has to stay a
        // reference into the array.
        EXPECT_EQ(answer, E_INVALIDARG) << "case " << &answer - answers;
    }
    EXPECT_EQ(XmlOf(document), xml);
}

TEST(DomEditing, ReplacesTheXmlDeclaration)
{
    const Document document = Load(R"(<?xml version="1.0"?><r/>)");
    Node old;
    CComPtr<IXMLDOMProcessingInstruction> declaration;
    document->get_firstChild(&old);
    document->createProcessingInstruction(Bstr("xml"), Bstr(" version='1.0' encoding='UTF-8'"), &declaration);

    EXPECT_EQ(document->replaceChild(declaration, old, nullptr), S_OK);
    EXPECT_EQ(XmlOf(document), "<?xml version='1.0' encoding='UTF-8'?><r/>");
}

TEST(DomEditing, SavedTextDeclaresWhatItUses)
{
    const Document document = Load(R"(<r xmlns:p="u" xmlns:unused="w"><p:a p:v="1"/></r>)");
    const auto root = Element(document, "/r");
    // The declaration of p stands on the parent, outside the saved part, so it is added to the
    // child's markup; the one that nothing uses is not.
    EXPECT_EQ(XmlOf(Select(root, "*")), R"(<p:a p:v="1" xmlns:p="u"/>)");

    EXPECT_EQ(root->removeAttribute(Bstr("xmlns:p")), S_OK);
    EXPECT_EQ(root->removeAttribute(Bstr("xmlns:unused")), S_OK);
    EXPECT_EQ(root->removeAttribute(Bstr("xmlns:unused")), S_FALSE);
    // The declaration of q has to come before q:b, whose prefix could not be resolved otherwise.
    EXPECT_EQ(root->setAttribute(Bstr("xmlns:q"), CComVariant(L"v")), S_OK);
    EXPECT_EQ(root->setAttribute(Bstr("q:b"), CComVariant(L"2")), S_OK);
    // Namespaces in XML 1.0 do not let a prefix be bound to nothing. The call succeeds, but the
    // saved text leaves the declaration out.
    EXPECT_EQ(root->setAttribute(Bstr("xmlns:illegal"), CComVariant(L"")), S_OK);
    EXPECT_EQ(XmlOf(document), R"(<r xmlns:q="v" q:b="2"><p:a p:v="1" xmlns:p="u"/></r>)");
}

TEST(DomEditing, ANodeKeepsItsNamespaceWhenItsPrefixIsTaken)
{
    const Document document = Load(R"(<p:r xmlns:p="u" xmlns="d"/>)");
    const auto root = Element(document, "/*");
    root->setAttribute(Bstr("xmlns:p"), CComVariant(L"other"));
    AddAttribute(document, root, "p:a", "third");
    AddAttribute(document, root, "b", "fourth");
    root->appendChild(Create(document, NODE_ELEMENT, "plain"), nullptr);

    // Compares namespaces after a reload instead of markup, which leaves the choice of replacement
    // prefixes open. An attribute without a prefix is in no namespace, so b needs a prefix to keep
    // its own, and the plain child must escape the default namespace d.
    const Document saved = Load(XmlOf(document));
    const std::pair<const char*, const char*> expected[] = {
        {"/*", "u"}, {"/*/@*[local-name()='a']", "third"}, {"/*/@*[local-name()='b']", "fourth"}, {"/*/*", ""}};
    for (const auto& [path, uri] : expected)
    {
        EXPECT_EQ(Get(Select(saved, path), &IXMLDOMNode::get_namespaceURI), uri) << path;
    }
}

TEST(DomEditing, AnAttributeTakesThePlaceOfItsNamesake)
{
    const Document document = Load(R"(<r xmlns:p="u" xmlns:q="u" a="0" p:b="0" z="0"/>)");
    AddAttribute(document, Select(document, "/r"), "a", "");
    // Namesakes are matched by namespace and local name: p and q both stand for u, so q:b takes
    // the place of p:b, between a and z, and brings its own prefix.
    AddAttribute(document, Select(document, "/r"), "q:b", "u");
    EXPECT_EQ(XmlOf(document), R"(<r xmlns:p="u" xmlns:q="u" a="1" q:b="1" z="0"/>)");
}

TEST(DomEditing, TextAndSectionsSurviveSavingWhateverTheyHold)
{
    // Holds what breaks naive saving: markup characters, the end mark of a CDATA section twice, an
    // ampersand that already looks escaped, and a newline, which a parser turns into a blank in an
    // attribute unless it is written as a reference.
    const char* text = "<a> & ]]> &amp;\n]]]>é";
    const Document document = Load("<r><t>old<x/></t><s/></r>");
    CComPtr<IXMLDOMCDATASection> section;
    document->createCDATASection(Bstr(text), &section);
    Select(document, "//s")->appendChild(section, nullptr);
    Select(document, "//t")->put_text(Bstr(text));
    Element(document, "/r")->setAttribute(Bstr("v"), CComVariant(Bstr(text)));

    const Document saved = Load(XmlOf(document));
    for (const char* path : {"//t/node()", "//s/node()", "//@v"})
    {
        EXPECT_EQ(TextOf(Select(saved, path)), text) << path;
    }
}

TEST(DomLifetime, ASelectedListIsASnapshot)
{
    const Document document = Load("<r><a><b/></a><c/></r>");
    CComPtr<IXMLDOMNodeList> list;
    ASSERT_EQ(document->selectNodes(Bstr("/r//*"), &list), S_OK);
    // Removing a takes b along, so b is then removed from a parent that is itself detached. The
    // list must go on from its own record, not from the tree.
    for (Node node, parent; list->nextNode(&node) == S_OK;)
    {
        ASSERT_EQ(node->get_parentNode(&parent), S_OK);
        EXPECT_EQ(parent->removeChild(node, nullptr), S_OK);
    }
    EXPECT_EQ(XmlOf(document), "<r/>");
    EXPECT_EQ(NamesIn(list), "a b c ");

    Node node;
    EXPECT_EQ(list->get_item(-1, &node), S_FALSE);
    EXPECT_EQ(list->get_item(3, &node), S_FALSE);
}

TEST(DomLifetime, HeldNodesOutliveRemovalReloadAndTheDocument)
{
    Document document = Load("<r><gone><inner>1</inner></gone><stays>2</stays></r>");
    const Node inner = Select(document, "//inner");
    const Node stays = Select(document, "//stays");
    const Node neverInserted = Create(document, NODE_ELEMENT, "p:new", "u");
    Select(document, "/r")->removeChild(Select(document, "//gone"), nullptr);

    // Enough discarded nodes to have the document free them.
    for (int i = 0; i < 500; ++i)
    {
        stays->put_text(Bstr("2"));
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(Bstr("<other/>"), &loaded);
    // An old node stays editable after the reload, but the edit must not reach the new content.
    stays->put_text(Bstr("3"));
    EXPECT_EQ(XmlOf(document), "<other/>");
    document.Release();

    EXPECT_EQ(XmlOf(Select(inner, "..")), "<gone><inner>1</inner></gone>");
    EXPECT_EQ(XmlOf(Select(stays, "/r")), "<r><stays>3</stays></r>");
    EXPECT_EQ(XmlOf(neverInserted), R"(<p:new xmlns:p="u"/>)");
}

TEST(DomLifetime, ANodeMovesToAnotherDocumentWithItsReferences)
{
    Document source = Load("<r xmlns:p='u'><p:a><b/></p:a></r>");
    const Document target = CopyOf(source);
    const Node b = Select(source, "//b");

    EXPECT_EQ(Select(target, "//b")->appendChild(Select(source, "/r/*"), nullptr), S_OK);
    EXPECT_EQ(XmlOf(source), R"(<r xmlns:p="u"/>)");
    source.Release();
    // The held b travelled with its parent, so editing it after the source is released shows up in
    // the target. No declaration is repeated there, as the target's root already binds p to u.
    b->put_text(Bstr("moved"));
    EXPECT_EQ(XmlOf(target), R"(<r xmlns:p="u"><p:a><b><p:a><b>moved</b></p:a></b></p:a></r>)");
}

TEST(DomLifetime, CopiesAreIndependentWhicheverIsEditedAndWhen)
{
    const Document original = Load("<r>0</r>");
    const Node originalRoot = Select(original, "/r");
    const Document first = CopyOf(original);
    const Document second = CopyOf(first);
    const Node secondRoot = Select(second, "/r");

    originalRoot->put_text(Bstr("1"));
    const Document third = CopyOf(original);
    originalRoot->put_text(Bstr("2"));
    secondRoot->put_text(Bstr("3"));

    // In order: the original was last set to 2, the first copy kept 0, the second was set to 3,
    // the third was taken at 1, and a new copy of the original reads 2.
    EXPECT_EQ(TextOf(original) + TextOf(first) + TextOf(second) + TextOf(third) + TextOf(CopyOf(original)), "20312");
}

} // namespace
