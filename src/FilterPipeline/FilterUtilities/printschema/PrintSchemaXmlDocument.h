// What PrintTicket and PrintCapabilities documents have in common: a DOM that is ready for XPath, its root element,
// the prefixes that the root declares, and the means to find, read, create and delete Print Schema elements.
//
// - Loading renames the prefix of the vendor's private namespace to "nk:", because names are compared as text.
// - Copies share the DOM; CreateCopyOfIXMLDOMDocument makes an independent one. One thread uses a DOM at a time.
// - A name is passed as a prefix with its colon and a keyword. A string argument may be a BSTR or any other wide
//   text, and null counts as empty. Nodes and BSTRs handed out belong to the caller.
// - Failures are thrown as CPComException. Only absence is answered: as S_FALSE or as E_ELEMENT_NOT_FOUND.
#pragma once

#include "Strings/CXString.h"
#include "com/Bstr.h"
#include "com/CComPtr.h"
#include "com/Stream.h"
#include "printschema/PrintSchemaKeywords.h"
#include "xml/XmlDom.h"

class PrintTicketQueryBuilder;

class NV_FILTER_UTILITIES_API PrintSchemaXmlDocument
{
public:
    // Shares the DOM. With a null DOM the document stays empty and every query throws.
    PrintSchemaXmlDocument(LPCWSTR rootName, IXMLDOMDocument2* dom);
    // Loads a DOM of its own, from the start of the stream or from the first '<' of the text.
    PrintSchemaXmlDocument(LPCWSTR rootName, IStream* stream);
    PrintSchemaXmlDocument(LPCWSTR rootName, const CXString& xml);
    PrintSchemaXmlDocument(const PrintSchemaXmlDocument&) = default;
    PrintSchemaXmlDocument& operator=(const PrintSchemaXmlDocument&) = default;
    virtual ~PrintSchemaXmlDocument();

    // The DOM. The pointers are borrowed, and null in an empty document.
    bool HasDomDocument() const;
    IXMLDOMDocument2* GetDomDocument() const;
    IXMLDOMNode* GetRootNode() const;
    HRESULT get_xml(BSTR* xml) const;
    // Answers E_FAIL, and changes nothing, for a document without an XML declaration.
    HRESULT SetProcessingInstructionsEncodingUtf8();
    // Writes nothing.
    HRESULT DebugDumpXmlToFileInTempDirectory(const CXString& fileName, const CXString& description) const;

    // Namespaces. A prefix is the one found at construction, and empty if the root did not declare the namespace;
    // the private prefix is "ns0000:" then.
    CComBSTR GetFrameworkNsPrefix() const;
    CComBSTR GetKeywordsNsPrefix() const;
    CComBSTR GetKeywordsV11NsPrefix() const;
    CComBSTR GetUserKeywordsNsPrefix() const;
    CComBSTR GetNsPrefix(PrintSchema::MsPrintTicketNamespacesEnum nameSpace) const;
    bool IsKeywordsV11NsPrefixDefined() const;
    // Answers E_FAIL for a prefix that is neither the private nor the public keywords prefix.
    HRESULT GetKeywordAndPrefixFromName(const CXString& name, CXString& keyword,
                                        PrintSchema::MsPrintTicketNamespacesEnum& nameSpace) const;
    // Declares "nk:" on the root. This object keeps its private prefix: wrap the DOM anew to use "nk:".
    HRESULT AddUserKeywordsNamespaceDefinitionIfMissing();

    // Lookups that answer S_FALSE for absence.
    HRESULT GetNode(LPCWSTR query, IXMLDOMNode** node) const;
    HRESULT GetFeatureNodeIfExists(LPCWSTR namePrefix, LPCWSTR featureName, IXMLDOMNode** feature) const;
    HRESULT GetAttributeValue(IXMLDOMNode* node, LPCWSTR attributeName, BSTR* value) const;
    // Throws E_FAIL for absence.
    void GetFeatureNode(LPCWSTR namePrefix, LPCWSTR featureName, IXMLDOMNode** feature) const;

    // Lookups that answer E_ELEMENT_NOT_FOUND for absence. The value of a node is the text of its Value child, or of
    // the ParameterInit that its ParameterRef child names. An empty text is a null BSTR, or 0.
    HRESULT QueryNode(LPCWSTR query) const;
    HRESULT QueryNodeValue(LPCWSTR query, BSTR* value) const;
    HRESULT QueryNodeValue(LPCWSTR query, int* value) const;
    HRESULT QueryNodeValue(LPCWSTR query, float* value) const;

    // Answer S_FALSE for a node without a parent and for an absent feature.
    HRESULT DeleteNode(IXMLDOMNode* node);
    HRESULT DeleteFeatureNodeIfExists(LPCWSTR namePrefix, LPCWSTR featureName);
    // Of two or more features of that name, deletes the first.
    HRESULT DeleteFeatureNodeIfADuplicateExists(LPCWSTR namePrefix, LPCWSTR featureName);
    // Deletes every feature, at any depth, that is named in that namespace, and answers S_FALSE.
    HRESULT DeletePrivateFeatures(LPCWSTR namespaceUri);
    HRESULT DeletePropertyNodesIfExist(LPCWSTR namePrefix, LPCWSTR propertyName);

    // A created element stays outside the tree until it is appended.
    HRESULT CreateProperty(PrintSchema::MsPrintTicketNamespacesEnum nameSpace, LPCWSTR name,
                           IXMLDOMElement** property) const;
    void CreateParameterRef(LPCWSTR namePrefix, LPCWSTR name, IXMLDOMElement** reference) const;
    void CreateParameterRefScoredProperty(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR parameterPrefix,
                                          LPCWSTR parameterName, IXMLDOMElement** property) const;
    void AppendChildToRootNode(IXMLDOMElement* child);
    void AppendChild(IXMLDOMElement* parent, IXMLDOMElement* child);

    // Create an element and append it. Scored properties and QName values take the public keywords prefix.
    void AppendChildIntegerProperty(IXMLDOMElement* parent, PrintSchema::MsPrintTicketNamespacesEnum nameSpace,
                                    LPCWSTR name, int value);
    void AppendChildStringProperty(IXMLDOMElement* parent, PrintSchema::MsPrintTicketNamespacesEnum nameSpace,
                                   LPCWSTR name, LPCWSTR value);
    void AppendChildIntegerScoredProperty(IXMLDOMElement* parent, LPCWSTR name, int value);
    void AppendChildQNameScoredProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR value);
    void AppendChildParameterRefScoredProperty(IXMLDOMElement* parent, LPCWSTR namePrefix, LPCWSTR name,
                                               LPCWSTR parameterPrefix, LPCWSTR parameterName);

protected:
    void InitInstance();
    // Replaces *prefix by the one that the root declares for the namespace, or answers S_FALSE.
    HRESULT GetPrefixFromURI(LPCWSTR namespaceUri, BSTR* prefix) const;
    HRESULT FixPrivateNameSpacePrefix();

    HRESULT AppendXMLAttribute(IXMLDOMElement* element, LPCWSTR name, LPCWSTR namespaceUri, LPCWSTR value) const;
    HRESULT CreateXMLElement(LPCWSTR name, LPCWSTR namespaceUri, IXMLDOMElement** element) const;
    HRESULT CreateCDATASectionXMLElement(LPCWSTR text, IXMLDOMNode** section) const;

    // All framework elements of that local name.
    HRESULT GetNodes(LPCWSTR elementName, IXMLDOMNodeList** nodes) const;
    // These answer S_FALSE when there is nothing to read or to write.
    HRESULT GetNodeValue(LPCWSTR query, BSTR* value) const;
    HRESULT SetNodeValue(LPCWSTR query, LPCWSTR value);
    HRESULT SetOptionNodeAttributeValue(LPCWSTR query, LPCWSTR value, LPCWSTR attributeName);

    HRESULT CreateProperty(PrintSchema::MsPrintTicketNamespacesEnum nameSpace, LPCWSTR name, LPCWSTR type,
                           LPCWSTR value, IXMLDOMElement** property) const;
    HRESULT CreateScoredProperty(LPCWSTR name, IXMLDOMElement** property) const;
    HRESULT CreateScoredProperty(LPCWSTR name, LPCWSTR type, LPCWSTR value, IXMLDOMElement** property) const;
    HRESULT CreateScoredProperty(LPCWSTR name, IXMLDOMNode* child, IXMLDOMElement** property) const;
    HRESULT CreateStringScoredProperty(LPCWSTR name, LPCWSTR value, IXMLDOMElement** property) const;
    HRESULT CreateIntegerScoredProperty(LPCWSTR name, int value, IXMLDOMElement** property) const;
    HRESULT CreateRealScoredProperty(LPCWSTR name, float value, IXMLDOMElement** property) const;

    // The steps that the operations of all three classes are made of.
    PrintTicketQueryBuilder NewQuery(LPCWSTR initialQuery = nullptr) const;
    CComPtr<IXMLDOMNode> SelectFirst(const PrintTicketQueryBuilder& query) const;
    CComPtr<IXMLDOMElement> NewElement(LPCWSTR elementName) const;
    CComPtr<IXMLDOMElement> NewNamedElement(LPCWSTR elementName, LPCWSTR namePrefix, LPCWSTR name) const;
    void SetName(IXMLDOMElement* element, LPCWSTR namePrefix, LPCWSTR name) const;
    // With a null type the Value element gets no type attribute.
    void AppendValue(IXMLDOMElement* parent, LPCWSTR type, LPCWSTR value) const;
    void AppendTypedProperty(IXMLDOMElement* parent, PrintSchema::MsPrintTicketNamespacesEnum nameSpace, LPCWSTR name,
                             LPCWSTR type, LPCWSTR value) const;

    CComPtr<IXMLDOMDocument2> m_dom;
    CComBSTR m_rootName;
    CComBSTR m_schemaPrefix;
    CComBSTR m_schemaInstancePrefix;
    CComBSTR m_frameworkPrefix;
    CComBSTR m_keywordsPrefix;
    CComBSTR m_keywordsV11Prefix;
    CComBSTR m_userKeywordsPrefix;
    CComPtr<IXMLDOMNode> m_root;

private:
    IXMLDOMDocument2* RequireDom() const;
    HRESULT BindFrameworkPrefixForQueries(const CXString& prefixWithoutColon);
    void RenamePrivateNames();
    void DeclareUserKeywordsNamespace();
    CComPtr<IXMLDOMNode> FindChild(IXMLDOMNode* parent, LPCWSTR elementName) const;
    CComPtr<IXMLDOMNode> FindValueHolder(LPCWSTR query) const;
    CComPtr<IXMLDOMNode> FindParameterInit(IXMLDOMNode* reference) const;
};

// Load a new, independent DOM. They throw nothing, and leave *result null on failure.
NV_FILTER_UTILITIES_API HRESULT CreateCopyOfIXMLDOMDocument(IXMLDOMDocument2* source, IXMLDOMDocument2** result);
NV_FILTER_UTILITIES_API HRESULT CreateIXMLDOMDocumentFromIStream(IStream* stream, IXMLDOMDocument2** result);
