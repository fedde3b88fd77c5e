// A PrintCapabilities document: readers for the options and parameters that a printer offers, and builders for the
// elements that a driver adds to it.
//
// The conventions are those of PrintSchemaXmlDocument. Created elements are for the caller to insert, and an empty
// display name, option name or constraint is left out of them.
#pragma once

#include "printschema/PrintSchemaXmlDocument.h"

#include <memory>

class PrintTicketXmlDocument;

class NV_FILTER_UTILITIES_API PrintCapabilitiesXmlDocument : public PrintSchemaXmlDocument
{
public:
    explicit PrintCapabilitiesXmlDocument(IXMLDOMDocument2* dom);
    explicit PrintCapabilitiesXmlDocument(IStream* stream);
    explicit PrintCapabilitiesXmlDocument(const CXString& xml);

    // The capabilities of a printer under its default ticket; null when its provider cannot be opened.
    static std::unique_ptr<PrintCapabilitiesXmlDocument> CreatePrintCapabilitiesXmlDocument(LPCWSTR printerName);
    // Writes nothing.
    void DebugDumpXmlToFileInTempDirectory(const CXString& fileName) const;

    // `mandatory` is SCHEMA_UNCONDITIONAL, SCHEMA_CONDITIONAL or SCHEMA_OPTIONAL. A multiple of 0 is left out.
    HRESULT CreateIntegerParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR mandatory, LPCWSTR displayName,
                                      int defaultValue, int minimum, int maximum, int multiple, LPCWSTR unit,
                                      IXMLDOMElement** definition) const;
    HRESULT CreateStringParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR mandatory, LPCWSTR displayName,
                                     LPCWSTR defaultValue, int minLength, int maxLength, LPCWSTR unit,
                                     IXMLDOMElement** definition) const;
    HRESULT CreateRealParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR mandatory, LPCWSTR displayName,
                                   float defaultValue, float minimum, float maximum, float multiple, LPCWSTR unit,
                                   IXMLDOMElement** definition) const;
    // The feature is named as a public keyword.
    HRESULT CreateFeature(LPCWSTR featureName, LPCWSTR displayName, IXMLDOMElement** feature) const;
    HRESULT CreatePickOneFeature(LPCWSTR featureName, LPCWSTR displayName, IXMLDOMElement** feature) const;
    // `constraint` is one of PrintSchema::constrained.
    HRESULT CreateOption(LPCWSTR optionName, LPCWSTR namePrefix, LPCWSTR displayName, LPCWSTR constraint,
                         IXMLDOMElement** option) const;
    void CreateAndAppendOption(LPCWSTR optionName, LPCWSTR namePrefix, LPCWSTR displayName, LPCWSTR constraint,
                               IXMLDOMElement* parent);

    // Answers E_ELEMENT_NOT_FOUND when the node has no display name of its own.
    HRESULT ReplaceDisplayNamePropertyValue(IXMLDOMNode* node, LPCWSTR displayName);
    // Answers S_FALSE when the feature has no such option.
    HRESULT ReplaceOptionDisplayNamePropertyValue(IXMLDOMNode* feature, LPCWSTR namePrefix, LPCWSTR optionName,
                                                  LPCWSTR displayName);

    HRESULT GetChildOptionNodes(IXMLDOMNode* feature, IXMLDOMNodeList** options) const;
    // These answer S_FALSE for absence.
    HRESULT GetChildOptionNodeIfExists(IXMLDOMNode* feature, LPCWSTR namePrefix, LPCWSTR optionName,
                                       IXMLDOMNode** option) const;
    HRESULT GetParameterDefNodeIfExists(LPCWSTR namePrefix, LPCWSTR name, IXMLDOMNode** definition) const;
    HRESULT DeleteParameterDefNodeIfExists(LPCWSTR namePrefix, LPCWSTR name);

    // These look at any depth below the node, and throw E_FAIL for a missing or empty value.
    CXString GetChildScoredPropertyValueAsString(IXMLDOMNode* node, LPCWSTR propertyName) const;
    int GetChildScoredPropertyValueAsInteger(IXMLDOMNode* node, LPCWSTR propertyName) const;
    CXString GetChildDisplayNamePropertyValue(IXMLDOMNode* node) const;

    // The size, in micrometres, for which a PageMediaSize option stands. For CustomMediaSize that is the ticket's
    // custom size, failing that the size passed in, and Letter or A4 if a side is still 0.
    void GetWidthAndLengthPropertyValues(const PrintTicketXmlDocument* ticket, IXMLDOMNode* option, int& width,
                                         int& height) const;

private:
    CComPtr<IXMLDOMElement> NewParameterDef(LPCWSTR namePrefix, LPCWSTR name, LPCWSTR dataType) const;
    void AppendFrameworkProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR type, LPCWSTR value) const;
    void AppendMandatoryAndUnit(IXMLDOMElement* definition, LPCWSTR mandatory, LPCWSTR unit) const;
    void AppendDisplayName(IXMLDOMElement* parent, LPCWSTR displayName) const;
};
