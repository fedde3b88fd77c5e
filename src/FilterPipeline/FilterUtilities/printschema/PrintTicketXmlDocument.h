// A PrintTicket: the options that a job, a document or a page selects, its parameters, and the two vendor settings
// that travel inside it, the job ticket text and the settings blob.
//
// The conventions are those of PrintSchemaXmlDocument. A flag beside a keyword chooses its namespace: true the public
// keywords, false the private ones.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "printschema/PrintSchemaXmlDocument.h"

class ByteBuffer;
struct IPrintPipelinePropertyBag;

class NV_FILTER_UTILITIES_API PrintTicketXmlDocument : public PrintSchemaXmlDocument
{
public:
    explicit PrintTicketXmlDocument(IXMLDOMDocument2* dom);
    explicit PrintTicketXmlDocument(IStream* stream);
    explicit PrintTicketXmlDocument(const CXString& xml);

    static CXString GetBoilerplateForEmptyPrintTicket();
    // Writes nothing.
    void DebugDumpXmlToFileInTempDirectory(const CXString& fileName) const;

    // Features and options. These answer E_ELEMENT_NOT_FOUND for absence, and the setters create nothing.
    HRESULT FeaturePresent(LPCWSTR featureName, bool featureIsPublic, IXMLDOMNode** feature = nullptr) const;
    // An Option without a name yields empty strings; a name without a prefix throws E_FAIL.
    HRESULT GetFeatureOption(LPCWSTR featurePrefix, LPCWSTR featureName, BSTR* optionName,
                             BSTR* optionPrefix = nullptr) const;
    HRESULT GetSubFeatureOption(LPCWSTR featureName, bool featureIsPublic, LPCWSTR subFeatureName,
                                bool subFeatureIsPublic, BSTR* optionName) const;
    HRESULT QueryNodeOption(LPCWSTR query, BSTR* optionName) const;
    // The scored property is a public keyword, whatever its feature is.
    HRESULT GetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName, BSTR* value) const;
    HRESULT GetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName, int* value) const;
    HRESULT GetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName, float* value) const;
    // The value is written as an unsigned number.
    HRESULT SetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName, int value);
    HRESULT SetChildNodeOptionAttributeValue(LPCWSTR featureName, bool featureIsPublic, LPCWSTR attributeName,
                                             LPCWSTR value);
    HRESULT SetFeatureOption(LPCWSTR featureName, bool featureIsPublic, LPCWSTR optionName, bool optionIsPublic);

    // A Feature that holds an Option, for the caller to insert.
    HRESULT CreateFeatureOptionPair(LPCWSTR featureName, bool featureIsPublic, IXMLDOMElement** feature,
                                    IXMLDOMElement** option) const;
    HRESULT CreateFeatureOptionPair(LPCWSTR featureName, bool featureIsPublic, LPCWSTR optionName, bool optionIsPublic,
                                    IXMLDOMElement** feature, IXMLDOMElement** option) const;
    // The element is looked for from the document node, so "PrintTicket" is the root. Answers E_ELEMENT_NOT_FOUND
    // without it.
    HRESULT AppendToElement(LPCWSTR elementName, IXMLDOMNode* node);
    // Deletes the first framework property of that name, or answers S_FALSE.
    HRESULT DeleteProperty(LPCWSTR name);

    // Parameter initialisers, for the caller to insert. An integer is written as an unsigned number.
    void CreateStringParameterInit(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR value, IXMLDOMElement** init) const;
    // The CDATA markers become part of the text; no CDATA section is made.
    void CreateCDATAStringParameterInit(LPCWSTR namePrefix, LPCWSTR name, const CXString& value,
                                        IXMLDOMElement** init) const;
    void CreateIntegerParameterInit(LPCWSTR namePrefix, LPCWSTR name, int value, IXMLDOMElement** init) const;
    void CreateUntypedParameterInitFromString(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR value,
                                              IXMLDOMElement** init) const;
    void AppendStringParameterInit(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR value);
    void AppendIntegerParameterInit(LPCWSTR namePrefix, LPCWSTR name, int value);
    // A reference and its initialiser, named as a public keyword. Here an integer keeps its sign.
    HRESULT CreateParamRefInitPair(LPCWSTR name, LPCWSTR type, LPCWSTR value, IXMLDOMElement** reference,
                                   IXMLDOMElement** init) const;
    HRESULT CreateParamRefInitPair(LPCWSTR name, int value, IXMLDOMElement** reference, IXMLDOMElement** init) const;

    // These answer S_FALSE for an absent parameter.
    HRESULT GetParameterInitNodeIfExists(LPCWSTR namePrefix, LPCWSTR name, IXMLDOMNode** init) const;
    HRESULT GetParameterInitValueNodeIfExists(LPCWSTR namePrefix, LPCWSTR name, IXMLDOMNode** value) const;
    HRESULT GetStringParameterInitValue(LPCWSTR namePrefix, LPCWSTR name, CXString& value) const;
    HRESULT DeleteParameterInitNodeIfExists(LPCWSTR namePrefix, LPCWSTR name);

    // The vendor job ticket, which is always the root's first child.
    HRESULT AddOrReplaceJcptParameterInit(const CXString& jobTicket);
    HRESULT DeleteJcptParameterInitIfExists();
    // Hands the job ticket to the later filters: as a pipeline property, and for XPS output in the ticket as well.
    HRESULT UpdateJcptFieldsInPrintTicketAndPipelinePropertiesFromDocumentFilter(
        bool enable, DataModelIds::tagValueEnum targetPdl, const CXString& jobTicket,
        IPrintPipelinePropertyBag* pipelineProperties);

    // The settings blob, carried as Base64 text. These two answer their failures and throw no CPComException.
    // A blob too large for a ticket is refused with E_FAIL, and the ticket keeps what it had.
    HRESULT AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(const ByteBuffer& settings);
    // Answers S_FALSE without the parameter and E_FAIL for text that is not Base64; the blob is empty then.
    HRESULT GetNoravCompleteDocSettingsFromPrintTicket(ByteBuffer& settings) const;

private:
    const CComBSTR& KeywordPrefix(bool isPublic) const;
    PrintTicketQueryBuilder FeatureQuery(LPCWSTR featureName, bool featureIsPublic) const;
    CComBSTR ScoredPropertyQuery(LPCWSTR featureName, bool featureIsPublic, LPCWSTR propertyName) const;
    CComBSTR StripKeywordNamespace(const CComBSTR& name) const;

    void CreateParameterInit(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR type, LPCWSTR value,
                             IXMLDOMElement** init) const;
    HRESULT DeleteNodeList(IXMLDOMNodeList* nodes);
    HRESULT DeleteParamInitOrphans(IXMLDOMNodeList* references, IXMLDOMNodeList* inits);
};
