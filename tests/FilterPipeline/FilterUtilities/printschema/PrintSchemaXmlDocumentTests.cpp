/*
 * Covers the document class that tickets and capabilities build on, the free functions that parse
 * and copy a DOM, and the cache that stores DOMs by key. Tests load a small document, query or
 * edit it, and compare the whole body, which also reveals unwanted side effects. Callers must tell
 * apart S_OK, S_FALSE, returned failures and thrown exceptions, so many cases fix which of these
 * an operation uses. Copies of a document object share one DOM, while the cache and the copy
 * function keep DOMs independent.
 */
#include "printschema/PrintSchemaXmlDocument.h"

#include "kernel/Unicode.h"
#include "printschema/DomDocumentCache.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace PrintSchema;
using namespace SchemaXml;

namespace
{

// What a driver's own document class would reach.
struct OpenDocument : PrintSchemaXmlDocument
{
    // Without arguments this is an empty ticket with every usual declaration; tests about prefixes
    // pass their own declarations.
    explicit OpenDocument(const std::string& body = {}, const std::string& declarations = AllDeclarations())
        : PrintSchemaXmlDocument(PRINTTICKET_NAME, CXString(Ticket(body, declarations)))
    {}

    CComQIPtr<IXMLDOMElement> Root() const { return GetRootNode(); }

    using PrintSchemaXmlDocument::CreateCDATASectionXMLElement;
    using PrintSchemaXmlDocument::CreateRealScoredProperty;
    using PrintSchemaXmlDocument::CreateScoredProperty;
    using PrintSchemaXmlDocument::CreateStringScoredProperty;
};

// Returns the complete text including the root's namespace declarations, which BodyOf leaves out.
std::string XmlOf(const PrintSchemaXmlDocument& document)
{
    CComBSTR xml;
    EXPECT_EQ(document.get_xml(&xml), S_OK);
    return Platform::ToUtf8(xml.View());
}

} // namespace

TEST(PrintSchemaXmlDocument, UsesWhateverPrefixesTheRootDeclares)
{
    // The byte order mark and the stray text before the first tag are skipped, and the whitespace
    // around the feature does not show up in the body compared below.
    const std::string xml = "\xEF\xBB\xBF junk <f:PrintTicket" + Declaration("f", FRAMEWORK_URI) +
                            Declaration("k", KEYWORDS_URI) + Declaration("i", SCHEMA_INST_URI) +
                            ">\n  <f:Feature name='k:A'/>\n</f:PrintTicket>";
    PrintSchemaXmlDocument document(PRINTTICKET_NAME, CXString(xml));

    EXPECT_STREQ(document.GetNsPrefix(FRAMEWORK_NAMESPACE), L"f:");
    EXPECT_STREQ(document.GetNsPrefix(KEYWORDS_NAMESPACE), L"k:");
    // The private namespace is not declared here, so a fallback prefix is reported instead of an
    // error.
    EXPECT_STREQ(document.GetNsPrefix(USER_KEYWORDS_NAMESPACE), L"ns0000:");
    EXPECT_FALSE(document.IsKeywordsV11NsPrefixDefined());

    CComPtr<IXMLDOMNode> feature;
    document.GetFeatureNode(L"k:", L"A", &feature);
    // New elements and type attributes must take the root's f, k and i; fixed prefixes would be
    // undeclared in this document.
    document.AppendChildIntegerScoredProperty(CComQIPtr<IXMLDOMElement>(feature), L"B", -5);
    EXPECT_EQ(BodyOf(document), R"(<f:Feature name="k:A"><f:ScoredProperty name="k:B">)"
                                R"(<f:Value i:type="integer">-5</f:Value></f:ScoredProperty></f:Feature>)");
}

TEST(PrintSchemaXmlDocument, RefusesWhatIsNotItsKindOfDocument)
{
    // Right name and right namespace, but declared as the default, so no prefix stands for it.
    const std::string defaultNamespace = "<PrintTicket xmlns='" + Platform::ToUtf8(FRAMEWORK_URI) + "'/>";
    // The ticket element is valid but is not the root, which is not enough.
    const std::string declaredInside = "<a" + Declaration("psf", FRAMEWORK_URI) + "><psf:PrintTicket version='1'/></a>";
    for (const std::string& xml : {std::string(), std::string("no markup"), std::string("<psf:PrintTicket"),
                                   std::string("<PrintTicket/>"), defaultNamespace, declaredInside, Capabilities()})
    {
        // The string and the stream constructor must refuse the same inputs with the same code.
        EXPECT_EQ(THROWN_HR(PrintSchemaXmlDocument(PRINTTICKET_NAME, CXString(xml))), E_FAIL) << xml;
        EXPECT_EQ(THROWN_HR(PrintSchemaXmlDocument(PRINTTICKET_NAME, MakeStream(xml).p)), E_FAIL) << xml;
    }
}

TEST(PrintSchemaXmlDocument, FailuresCarryTheirMessageAndOperation)
{
    // Joins function and message into one string, and returns a fixed text when nothing is thrown
    // so that this case fails the comparison as well.
    const auto describe = [](auto work) -> std::string {
        try
        {
            work();
            return "nothing thrown";
        }
        catch (const CPComException& failure)
        {
            return failure.getDebugContext().function + ": " + failure.getExceptionMessage();
        }
    };
    EXPECT_EQ(describe([] { PrintSchemaXmlDocument(PRINTTICKET_NAME, CXString(Capabilities())); }),
              "PrintSchemaXmlDocument::InitInstance: Failed to get root node in PrintSchemaXmlDocument constructor!");
    // The value 2 has no prefix assigned to it. The message is compared letter by letter, so
    // rewording it in the class means changing it here.
    EXPECT_EQ(describe([] { LoadTicket().GetNsPrefix(MsPrintTicketNamespacesEnum(2)); }),
              "PrintSchemaXmlDocument::GetNsPrefix: PrintSchemaXmlDocument::GetNsPrefix() does not have a case in the "
              "namspace switch statment for 2.");
}

TEST(PrintSchemaXmlDocument, WithoutADomEveryQueryIsPending)
{
    // The cast selects the constructor that takes a DOM, which accepts null and leaves an object
    // without a document.
    PrintTicketXmlDocument empty(static_cast<IXMLDOMDocument2*>(nullptr));
    CComBSTR text;

    EXPECT_FALSE(empty.HasDomDocument());
    EXPECT_EQ(THROWN_HR(empty.QueryNode(L"/*")), E_PENDING);
    EXPECT_EQ(THROWN_HR(empty.GetFeatureOption(L"psk:", L"A", &text)), E_PENDING);
    EXPECT_EQ(THROWN_HR(empty.AppendIntegerParameterInit(L"psk:", L"A", 1)), E_PENDING);
    EXPECT_EQ(THROWN_HR(empty.AddOrReplaceJcptParameterInit(L"A")), E_PENDING);
    // From here on the calls return their result instead of throwing, and each has its own code
    // for the missing DOM.
    EXPECT_EQ(empty.AddUserKeywordsNamespaceDefinitionIfMissing(), E_PENDING);
    EXPECT_EQ(empty.get_xml(&text), E_FAIL);
    EXPECT_EQ(empty.SetProcessingInstructionsEncodingUtf8(), S_FALSE);
}

TEST(PrintSchemaXmlDocument, RenamesThePrivatePrefixInNamesOnly)
{
    // Only the feature and option names vary with the prefix. The ns1: in the middle of the
    // property name and the one in the value text are fixed, so both must survive the renaming.
    const auto body = [](const std::string& prefix) {
        return Feature(prefix + "A", Option(prefix + "B", Property("psk:ns1:C", Value("ns1:D", "QName"))));
    };
    // The document is const: the renaming happens during construction, not in a later call.
    const OpenDocument document(body("ns1:"), Declaration("ns1", USER_KEYWORDS_URI) + PublicDeclarations());

    EXPECT_STREQ(document.GetUserKeywordsNsPrefix(), L"nk:");
    EXPECT_EQ(BodyOf(document), body("nk:"));
    // The body does not include the root, so the swapped declaration is checked in the complete
    // text.
    EXPECT_NE(XmlOf(document).find(Declaration("nk", USER_KEYWORDS_URI)), std::string::npos);
    EXPECT_EQ(XmlOf(document).find("xmlns:ns1"), std::string::npos);
}

TEST(PrintSchemaXmlDocument, DeclaringThePrivateNamespaceShowsOnceTheDomIsWrappedAnew)
{
    PrintTicketXmlDocument ticket = LoadTicket(Feature("ns0000:A"), PublicDeclarations());

    EXPECT_EQ(ticket.AddUserKeywordsNamespaceDefinitionIfMissing(), S_OK);
    const std::string declared = XmlOf(ticket);
    // The second call finds the namespace declared and succeeds without adding it again.
    EXPECT_EQ(ticket.AddUserKeywordsNamespaceDefinitionIfMissing(), S_OK);

    EXPECT_EQ(XmlOf(ticket), declared);
    // The object keeps the prefix it determined when it was built; only a new object around the
    // same DOM sees nk:.
    EXPECT_STREQ(ticket.GetUserKeywordsNsPrefix(), L"ns0000:");
    EXPECT_STREQ(PrintTicketXmlDocument(ticket.GetDomDocument()).GetUserKeywordsNsPrefix(), L"nk:");
    // Declaring the namespace does not rename existing names, so features under the fallback
    // prefix stay as they are.
    EXPECT_EQ(BodyOf(ticket), Feature("ns0000:A"));
}

TEST(PrintSchemaXmlDocument, SplitsANameIntoKeywordAndNamespace)
{
    const OpenDocument document;
    // Prefixes match regardless of case, and only the first colon splits: Psk:A:B gives A:B. A
    // name without a prefix counts as a public keyword. An unknown prefix fails, yet keyword and
    // namespace are still filled in.
    const std::tuple<LPCWSTR, HRESULT, LPCWSTR, MsPrintTicketNamespacesEnum> cases[] = {
        {L"NK:Data", S_OK, L"Data", USER_KEYWORDS_NAMESPACE},
        {L"Psk:A:B", S_OK, L"A:B", KEYWORDS_NAMESPACE},
        {L"Bare", S_OK, L"Bare", KEYWORDS_NAMESPACE},
        {L"psf:Other", E_FAIL, L"Other", KEYWORDS_NAMESPACE},
    };
    for (const auto& [name, result, expectedKeyword, expectedNamespace] : cases)
    {
        // Both outputs start with values no case expects, so one left unwritten is noticed, even
        // on failure.
        CXString keyword = L"stale";
        MsPrintTicketNamespacesEnum nameSpace = FRAMEWORK_NAMESPACE;
        EXPECT_EQ(document.GetKeywordAndPrefixFromName(name, keyword, nameSpace), result) << name;
        EXPECT_EQ(keyword, expectedKeyword);
        EXPECT_EQ(nameSpace, expectedNamespace) << name;
    }
}

TEST(PrintSchemaXmlDocument, ReplacesOnlyARealXmlDeclaration)
{
    // The CDATA text looks like an XML declaration, so a plain text search for one would be
    // misled.
    const std::string root = "<psf:PrintTicket" + AllDeclarations() + "><![CDATA[<?xml ?>]]></psf:PrintTicket>";

    PrintTicketXmlDocument declared(CXString("<?xml version='1.0' encoding='UTF-16'?>" + root));
    EXPECT_EQ(declared.SetProcessingInstructionsEncodingUtf8(), S_OK);
    const std::string saved = ReadStream(CComQIPtr<IStream>(declared.GetDomDocument()));
    // If UTF-8 were missing, find would give npos, the largest value, and the comparison would
    // fail as it should.
    EXPECT_LT(saved.find("UTF-8"), saved.find("<psf:PrintTicket"));
    EXPECT_EQ(saved.find("UTF-16"), std::string::npos);

    // The extra parentheses matter: without them this line would declare a function taking a
    // CXString named root.
    PrintTicketXmlDocument bare((CXString(root)));
    const std::string before = XmlOf(bare);
    // With no declaration to replace, the call fails and must not insert one.
    EXPECT_EQ(bare.SetProcessingInstructionsEncodingUtf8(), E_FAIL);
    EXPECT_EQ(XmlOf(bare), before);
}

TEST(PrintSchemaXmlDocument, CopiesOfTheObjectShareTheDomAndCopiesOfTheDomDoNot)
{
    const PrintTicketXmlDocument original = LoadTicket(Feature("psk:A"));
    CComPtr<IXMLDOMDocument2> independent;
    ASSERT_EQ(CreateCopyOfIXMLDOMDocument(original.GetDomDocument(), &independent), S_OK);

    // The temporary copy deletes through the shared DOM, so the feature also vanishes from the
    // original, const or not.
    EXPECT_EQ(PrintTicketXmlDocument(original).DeleteFeatureNodeIfExists(L"psk:", L"A"), S_OK);
    EXPECT_EQ(BodyOf(original), "");
    // This DOM was copied before the deletion and still has the feature.
    EXPECT_EQ(BodyOf(PrintTicketXmlDocument(independent.p)), Feature("psk:A"));

    EXPECT_EQ(CreateCopyOfIXMLDOMDocument(nullptr, &independent), E_POINTER);
    EXPECT_EQ(CreateIXMLDOMDocumentFromIStream(MakeStream("<a>"), &independent), E_FAIL);
    // The pointer held a document before the two failed calls; afterwards it must be null, not
    // stale.
    EXPECT_EQ(independent.p, nullptr);
}

TEST(PrintSchemaXmlDocument, ReadsValuesDirectlyAndThroughParameters)
{
    // Text is trimmed, and 3.9 read as an integer is cut to 3. An empty value succeeds with null
    // text and zero. A reference yields the 12 of psk:P, but a direct value beside it wins. Names
    // are case-sensitive, and one containing quotes is compared as plain text and finds nothing.
    const std::tuple<std::string, HRESULT, LPCWSTR, int, float> cases[] = {
        {Value("42"), S_OK, L"42", 42, 42},
        {Value(" -7 "), S_OK, L"-7", -7, -7},
        {Value("3.9"), S_OK, L"3.9", 3, 3.9F},
        {Value(""), S_OK, nullptr, 0, 0},
        {ParameterRef("psk:P"), S_OK, L"12", 12, 12},
        {ParameterRef("psk:P") + Value("1"), S_OK, L"1", 1, 1},
        {ParameterRef("psk:p"), E_ELEMENT_NOT_FOUND, nullptr, 99, 99},
        {ParameterRef("&quot; or &quot;1"), E_ELEMENT_NOT_FOUND, nullptr, 99, 99},
        {ParameterRef(std::string(10'000, 'P')), E_ELEMENT_NOT_FOUND, nullptr, 99, 99},
        {ParameterRef(""), E_ELEMENT_NOT_FOUND, nullptr, 99, 99},
        {"", E_ELEMENT_NOT_FOUND, nullptr, 99, 99},
    };
    for (const auto& [content, result, expectedText, expectedInteger, expectedReal] : cases)
    {
        SCOPED_TRACE(content);
        // The parameter with an empty name is a trap: an empty reference must be reported as not
        // found instead of picking up its value 1.
        const OpenDocument document(ParameterInit("", Value(1)) + ParameterInit("psk:P", Value(12)) +
                                    Property("psk:A", content));
        CComBSTR text;
        // The 99 shows that a failed read leaves the caller's number untouched.
        int integer = 99;
        float real = 99;
        EXPECT_EQ(document.QueryNodeValue(L"//psf:Property", &text), result);
        EXPECT_EQ(document.QueryNodeValue(L"//psf:Property", &integer), result);
        EXPECT_EQ(document.QueryNodeValue(L"//psf:Property", &real), result);
        EXPECT_STREQ(text, expectedText);
        EXPECT_EQ(integer, expectedInteger);
        EXPECT_EQ(real, expectedReal);
    }
}

TEST(PrintSchemaXmlDocument, AnswersAbsenceAndThrowsMisuse)
{
    OpenDocument document(Feature("psk:A"));
    CComPtr<IXMLDOMNode> node;
    CComBSTR text(L"kept");

    EXPECT_EQ(document.QueryNode(L"//psf:Option"), E_ELEMENT_NOT_FOUND);
    EXPECT_EQ(document.GetFeatureNodeIfExists(L"nk:", L"A", &node), S_FALSE);
    EXPECT_EQ(document.DeleteFeatureNodeIfExists(L"nk:", L"A"), S_FALSE);
    // A missing attribute answers S_FALSE and leaves the caller's string alone.
    EXPECT_EQ(document.GetAttributeValue(document.GetRootNode(), L"name", &text.m_str), S_FALSE);
    EXPECT_STREQ(text, L"kept");

    // The same absent feature that gave S_FALSE above throws here, as this method requires it to
    // exist.
    EXPECT_EQ(THROWN_HR(document.GetFeatureNode(L"nk:", L"A", &node)), E_FAIL);
    EXPECT_EQ(THROWN_HR(document.QueryNode(L"")), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(document.QueryNode(L"//[")), E_FAIL);
    EXPECT_EQ(THROWN_HR(document.GetNode(L"/*", nullptr)), E_POINTER);
    EXPECT_EQ(THROWN_HR(document.DeletePropertyNodesIfExist(L"psk:", nullptr)), E_FAIL);

    document.GetFeatureNode(L"psk:", L"A", &node);
    EXPECT_EQ(document.DeleteNode(node), S_OK);
    // The pointer keeps the node alive, but it no longer has a parent to be removed from.
    EXPECT_EQ(document.DeleteNode(node), S_FALSE);
}

TEST(PrintSchemaXmlDocument, OfDuplicateFeaturesTheOldestGoes)
{
    const auto feature = [](const std::string& option) { return Feature("psk:A", Option(option)); };
    OpenDocument document(feature("psk:1") + feature("psk:2") + feature("psk:3"));

    // Three features shrink to two and then one; the third pass finds no duplicate, deletes
    // nothing and still returns S_OK.
    for (const std::string& left : {feature("psk:2") + feature("psk:3"), feature("psk:3"), feature("psk:3")})
    {
        EXPECT_EQ(document.DeleteFeatureNodeIfADuplicateExists(L"psk:", L"A"), S_OK);
        EXPECT_EQ(BodyOf(document), left);
    }
}

TEST(PrintSchemaXmlDocument, DeletesPrivateFeaturesAndPropertiesAtAnyDepth)
{
    // Neither may go: one has the private prefix only in the middle of its name, the other has no
    // name.
    const std::string kept = Feature("psk:nk:B") + Feature("");
    // Matches sit inside matches, such as nk:Nested in nk:A and psk:P in psk:P, so deleting an
    // outer node also takes inner ones still to be visited. The option nk:D is private but not a
    // feature, so it stays.
    OpenDocument document(Feature("nk:A", Feature("nk:Nested")) + Feature("nk:Next") + kept + Property("psk:P") +
                          Feature("psk:C", Option("nk:D", Feature("nk:E") + Property("psk:P", Property("psk:P")))));
    const std::string before = BodyOf(document);

    EXPECT_EQ(document.DeletePrivateFeatures(L"urn:undeclared"), S_FALSE);
    EXPECT_EQ(BodyOf(document), before);

    // The result is S_FALSE although features are removed, so the body comparison at the end is
    // what proves the deletion.
    EXPECT_EQ(document.DeletePrivateFeatures(USER_KEYWORDS_URI), S_FALSE);
    EXPECT_EQ(document.DeletePropertyNodesIfExist(L"psk:", L"P"), S_OK);
    EXPECT_EQ(BodyOf(document), kept + Feature("psk:C", Option("nk:D")));
}

TEST(PrintSchemaXmlDocument, BuildsEachFormOfProperty)
{
    OpenDocument document;
    const CComPtr<IXMLDOMElement> root = document.Root();
    CComPtr<IXMLDOMElement> element;
    CComPtr<IXMLDOMNode> section;

    // Creating an element does not attach it, so this one must be absent from the body.
    document.CreateProperty(FRAMEWORK_NAMESPACE, L"NeverAppended", &element);
    document.AppendChildIntegerProperty(root, USER_KEYWORDS_NAMESPACE, L"A", -5);
    document.AppendChildStringProperty(root, KEYWORDS_NAMESPACE, L"B", L"");
    // Neither the name nor the value has a prefix here; both get the public one, giving psk:C and
    // psk:Plain.
    document.AppendChildQNameScoredProperty(root, L"C", L"Plain");
    document.AppendChildParameterRefScoredProperty(root, L"nk:", L"D", L"psk:", L"P");
    document.CreateRealScoredProperty(L"E", 1.0F / 3, &element);
    document.AppendChildToRootNode(element);
    // Markup characters are escaped in a normal value, while the CDATA section below keeps them
    // raw and sits directly in the property without a value element.
    document.CreateStringScoredProperty(L"F", L"a<b", &element);
    document.AppendChild(root, element);
    document.CreateCDATASectionXMLElement(L"a<b", &section);
    document.CreateScoredProperty(L"G", section, &element);
    document.AppendChild(root, element);

    EXPECT_EQ(BodyOf(document), Property("nk:A", Value(-5)) + Property("psk:B", Value("")) +
                                    ScoredProperty("psk:C", Value("psk:Plain", "QName")) +
                                    ScoredProperty("nk:D", ParameterRef("psk:P")) +
                                    ScoredProperty("psk:E", Value("0.33", "decimal")) +
                                    ScoredProperty("psk:F", Value("a<b")) + ScoredProperty("psk:G", "<![CDATA[a<b]]>"));
}

TEST(PrintSchemaXmlDocument, ARefusedElementLeavesTheDocumentAsItWas)
{
    OpenDocument document;
    const CComPtr<IXMLDOMElement> root = document.Root();
    CComPtr<IXMLDOMElement> element;

    // Empty text is refused for a scored property, though a plain string property accepts it.
    EXPECT_EQ(THROWN_HR(document.CreateStringScoredProperty(L"A", L"", &element)), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(document.AppendChildIntegerScoredProperty(root, nullptr, 1)), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(document.AppendChildIntegerScoredProperty(nullptr, L"A", 1)), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(document.AppendChildIntegerProperty(root, MsPrintTicketNamespacesEnum(2), L"A", 1)),
              E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(document.AppendChildParameterRefScoredProperty(root, L"psk:", L"A", L"", L"P")), E_INVALIDARG);
    // XML 1.0 does not allow the character U+0001, so the property must be refused before it
    // reaches the root.
    EXPECT_EQ(THROWN_HR(document.AppendChildStringProperty(root, KEYWORDS_NAMESPACE, L"A", L"\x01")), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(document.AppendChildToRootNode(nullptr)), E_POINTER);
    // One check after all the refusals shows that none left a partly built element behind.
    EXPECT_EQ(BodyOf(document), "");
}

TEST(DomDocumentCache, NobodyCanChangeWhatItHolds)
{
    DomDocumentCache cache;
    // Each call wraps whatever DOM the cache hands out at that moment, so edits made through one
    // result can be looked for in the next.
    const auto lookUp = [&] {
        CComPtr<IXMLDOMDocument2> dom;
        EXPECT_EQ(cache.TryGetPrintSchemaDomFromCache(L"key", &dom), S_OK);
        return PrintTicketXmlDocument(dom.p);
    };
    PrintTicketXmlDocument added = LoadTicket(Feature("psk:A"));
    ASSERT_EQ(cache.AddPrintSchemaDomToCache(L"key", added.GetDomDocument()), S_OK);

    // Changing the source after it was added must not reach the stored document; the S_OK on the
    // next line proves the feature is still there.
    added.DeleteFeatureNodeIfExists(L"psk:", L"A");
    EXPECT_EQ(lookUp().DeleteFeatureNodeIfExists(L"psk:", L"A"), S_OK);
    // By now the added ticket is empty. Adding it under a used key succeeds but keeps the first
    // entry, which is why the feature is still found below.
    EXPECT_EQ(cache.AddPrintSchemaDomToCache(L"key", added.GetDomDocument()), S_OK);

    EXPECT_EQ(BodyOf(lookUp()), Feature("psk:A"));
}

TEST(DomDocumentCache, MissesOtherNamesAndEverythingOnceCleared)
{
    DomDocumentCache cache;
    CComPtr<IXMLDOMDocument2> dom;
    cache.AddPrintSchemaDomToCache(L"key", LoadTicket().GetDomDocument());
    // The copy has its own set of entries, so clearing the original later does not empty it.
    const DomDocumentCache copy = cache;

    // Keys are case-sensitive, and a miss is a returned E_FAIL, not an exception.
    EXPECT_EQ(cache.TryGetPrintSchemaDomFromCache(L"Key", &dom), E_FAIL);
    EXPECT_EQ(cache.TryGetPrintSchemaDomFromCache(L"key", nullptr), E_INVALIDARG);
    EXPECT_EQ(cache.AddPrintSchemaDomToCache(L"other", nullptr), E_INVALIDARG);

    cache.ClearCache();
    EXPECT_EQ(cache.TryGetPrintSchemaDomFromCache(L"key", &dom), E_FAIL);
    EXPECT_EQ(copy.TryGetPrintSchemaDomFromCache(L"key", &dom), S_OK);
}
