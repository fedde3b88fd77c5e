/*
 * Checks reading, editing and writing XML through node views and the parser, and path queries
 * through XmlLiteWrapper. RootOf parses a text and answers its root, and TextOf writes a parser's
 * document into a string. A node that is not found comes back as an invalid view, which can still
 * be read and searched, so calls may be chained without a check after each one.
 */
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Xml/MicrosoftXmlParser.h"
#include "Xml/XmlLiteWrapper.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

namespace
{

// The parser is local to this function, so the tests rely on the returned node staying usable
// without it.
XmlDomNode RootOf(const char* xml)
{
    const auto parser = UtilitiesLibraryHost::CreateMicrosoftXmlParser(L"", false);
    parser->parse(CPString(xml));
    return parser->getDocument().GetRootElement();
}

// The callback appends to the local string, which is complete once the conversion returns. With
// rootElementOnly the XML declaration is left out.
CPString TextOf(const NoravXmlParser& parser, bool rootElementOnly)
{
    CPString text;
    XmlOutputUtf8StringCallback output(text);
    parser.convertToXmlStream(output, rootElementOnly);
    return text;
}

TEST(XmlDomNode, FindsElementsByNameInDocumentOrder)
{
    // Two elements are named b: the one holding 1 lies three levels down, and the one holding 2 is
    // a direct child.
    const XmlDomNode root = RootOf("<r>text<a><deep><b>1</b></deep></a><b>2</b></r>");
    EXPECT_EQ(root.FindNamedChildElementNode(L"b").GetTextValue(), L"2");
    EXPECT_EQ(root.FindNamedChildElementNodeRecursive(L"b", 0).GetTextValue(), L"1");
    // A depth of 2 does not reach the nested b, so the direct child is found. The 0 above sets no
    // limit.
    EXPECT_EQ(root.FindNamedChildElementNodeRecursive(L"b", 2).GetTextValue(), L"2");
    EXPECT_FALSE(root.FindNamedChildElementNode(L"deep").IsValid());
    // The root is not its own descendant, and a name is taken neither as a pattern nor as a path.
    for (const wchar_t* name : {L"", L"r", L"*", L"#text", L"a/deep"})
    {
        EXPECT_FALSE(root.FindNamedChildElementNodeRecursive(name).IsValid()) << name;
    }
}

TEST(XmlDomNode, WalksElementsAndTextButNotComments)
{
    // Only the element a and the CDATA text count as children. Comments, the processing
    // instruction and blank text are passed over, but the spaces inside the CDATA stay.
    const XmlDomNode root = RootOf("<r>\n <!-- c --><?p?> <a v=''/> <![CDATA[ x ]]> <!-- c --> </r>");
    const XmlDomNode first = root.GetFirstChild();
    EXPECT_EQ(root.GetNumberOfChildren(), 2u);
    EXPECT_EQ(root.GetChildElements().size(), 1u);
    EXPECT_EQ(first.GetName(), L"a");
    EXPECT_TRUE(first.HasAttribute(L"v"));
    EXPECT_FALSE(first.HasAttribute(L"w"));
    EXPECT_EQ(first.GetNextSibling().GetTextValue(), L" x ");
}

TEST(XmlDomNode, AnInvalidViewReadsAsEmptyAndCannotBeEdited)
{
    // The root has no child, so the view is invalid from GetFirstChild on and stays so through the
    // two calls that follow.
    XmlDomNode none = RootOf("<r/>").GetFirstChild().FindNamedChildElementNode(L"a").GetNextSibling();
    EXPECT_EQ(none.GetName() + none.GetTextValue() + none.GetAttributeValue(L"v"), L"");
    EXPECT_EQ(THROWN_HR(none.SetTextValue(L"x")), E_POINTER);
    EXPECT_EQ(THROWN_HR(none.SetAttribute(L"v", L"x")), E_POINTER);
}

TEST(MicrosoftXmlParser, WritesItsEditedDocument)
{
    MicrosoftXmlParser parser(L"", false);
    parser.parse(CXString(L"<?xml version=\"1.0\"?>\n<r old=\"1\"> <a><b/></a> </r>"));
    XmlDomNode root = parser.getDocument().GetRootElement();
    XmlDomNode name = parser.getDocument().CreateElement(L"name");
    name.SetAttribute(L"xml:space", L"preserve");
    name.AppendChild(parser.getDocument().CreateTextNode(L" é< "));
    root.AppendChild(name);
    // This node comes from another document and must still be written as part of this one.
    root.AppendChild(RootOf("<foreign/>"));
    root.RemoveAttribute(L"old");

    // b is a grandchild of the root, so nothing is removed and the answer is an invalid view. The
    // next call removes a real child and answers it.
    EXPECT_FALSE(root.RemoveChild(root.FindNamedChildElementNodeRecursive(L"b")).IsValid());
    EXPECT_EQ(root.RemoveChild(root.GetFirstChild()).GetName(), L"a");
    EXPECT_EQ(name.GetTextValue(), L" é< ");

    // The less-than sign is escaped only in the output: GetTextValue above gives it plain.
    const CPString body = R"(<r><name xml:space="preserve"> é&lt; </name><foreign/></r>)";
    EXPECT_EQ(TextOf(parser, true), body);
    EXPECT_EQ(TextOf(parser, false), R"(<?xml version="1.0"?>)" + body);
}

TEST(MicrosoftXmlParser, MalformedXmlThrowsWithTheNameAndTheLine)
{
    // The name given here is the one the error message quotes.
    MicrosoftXmlParser parser(L"Queue", false);
    EXPECT_EQ(THROWN_HR(parser.parse(ByteBuffer())), E_FAIL);
    try
    {
        parser.parse(CPString("<a>\n</b>"));
        FAIL();
    }
    catch (const CPComException& caught)
    {
        EXPECT_NE(std::string(caught.getExceptionMessage()).find("\"Queue\". Line 2: "), std::string::npos);
    }
    // After a failed parse the document has no root, but asking for it does not throw.
    EXPECT_FALSE(parser.getDocument().GetRootElement().IsValid());
}

TEST(XmlLiteWrapper, AnswersTheTextsAtAPath)
{
    XmlLiteWrapper xml;
    // The path is matched from the root, so the a inside b does not belong to its results. The
    // texts come back trimmed: " 1 " gives "1".
    XmlLiteWrapper::Query present(L"/r/a");
    XmlLiteWrapper::Query absent(L"/other/a");
    ASSERT_TRUE(xml.LoadXmlStringAsReadOnly(L"<r><b><a>0</a></b><a> 1 </a><a>2</a></r>"));
    xml.AttachQuery(present);
    xml.AttachQuery(absent);
    xml.RunAttachedQueries();
    EXPECT_EQ(present.GetResult().TryGet(0), L"1");
    EXPECT_EQ(present.GetResult().TryGet(1), L"2");
    // Both an index past the end and a query without a match give an empty text.
    EXPECT_EQ(present.GetResult().TryGet(2), L"");
    EXPECT_EQ(absent.GetResult().TryGet(0), L"");

    EXPECT_FALSE(xml.LoadXmlStringAsReadOnly(L"<r>"));
    // Attached again for this run. After the failed load, the run must replace the earlier result,
    // so the old "1" is gone.
    xml.AttachQuery(present);
    xml.RunAttachedQueries();
    EXPECT_EQ(present.GetResult().TryGet(0), L"");
}

} // namespace
