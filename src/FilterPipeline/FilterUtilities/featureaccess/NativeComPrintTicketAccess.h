// IPrintTicketAccess over a ticket document and the capabilities document that belongs to it.
//
// It knows a fixed table of features and parameters; any other name is unsupported, reads as empty and cannot be set.
// Edits go straight into the ticket, so there is nothing to commit. The prefixes are the ticket's, as they were at
// construction, and serve for the capabilities too. Only the constructors let a CPComException pass.
#pragma once

#include "Device/IPrintTicketAccess.h"
#include "LowLevelFacilities/CPException.h"
#include "printschema/PrintCapabilitiesXmlDocument.h"
#include "printschema/PrintTicketXmlDocument.h"

#include <map>
#include <memory>
#include <vector>

class NV_FILTER_UTILITIES_API NativeComPrintTicketAccess : public IPrintTicketAccess
{
public:
    // The documents stay the caller's and must outlive this object.
    NativeComPrintTicketAccess(PrintTicketXmlDocument& printTicket, PrintCapabilitiesXmlDocument& printCapabilities);
    // Loads and owns both documents.
    NativeComPrintTicketAccess(const CXString& printTicketXml, const CXString& printCapabilitiesXml);
    ~NativeComPrintTicketAccess() override;

    bool IsSupportedPrintTicketFeature(const CXString& name) const override;
    void GetFeatureDisplayName(const CXString& name, CXString& displayName) const override;
    void GetRangeCapability(const CXString& name, std::pair<int, int>& range) const override;
    void GetCapabilitiesOptionFeature(const CXString& name, std::vector<OptionTuple>& options) const override;
    void GetCapabilitiesMediaSizeFeature(const CXString& name, std::vector<MediaSizeTuple>& sizes) const override;

    void GetCurrentValueOptionFeature(const CXString& name, CXString& option) const override;
    void GetCurrentValueMediaSizeFeature(const CXString& name, CXString& option, Dimension& height,
                                         Dimension& width) const override;
    int GetCurrentValueIntegerFeature(const CXString& name) const override;
    void GetCurrentValueStringFeature(const CXString& name, CXString& value) const override;
    void GetCurrentValueJobSimpleSecurePrintPassword(CXString& password) const override;
    void GetCurrentValueBase64EncodedCompleteDocSettings(CXString& base64) const override;
    void GetJobNoravPublicDocSettingsXml(CPString& xml) const override;

    void SetJobNoravPublicDocSettingsXml(const CPString& xml) override;
    void SetCurrentValueIntegerFeature(const CXString& name, int value) override;
    void SetCurrentValueStringFeature(const CXString& name, const CXString& value) override;
    void SetCurrentValueOptionFeature(const CXString& name, const CXString& option) override;
    void SetCurrentValueMediaSizeFeature(const CXString& name, const CXString& option, int width, int height) override;
    void SetCurrentValueBase64EncodedCompleteDocSettings(const CXString& base64) override;
    void CommitPrintTicketChanges() override;
    void RemoveSecurePrintFeature() override;

    void GetPrintTicketImplementationNameForDebug(CPString& name) const override;
    void GetPrintTicketAsXmlString(CPString& xml, bool indented) const override;
    void GetPrintCapabilitiesAsXmlString(CPString& xml, bool indented) const override;

private:
    enum QueryKind : std::int32_t
    {
        QUERY_FEATURE,
        QUERY_PARAMETER_DEF,
    };

    enum SupportCheck : std::int32_t
    {
        SUPPORT_SECURE_PRINT,
        SUPPORT_CAPABILITIES,
        SUPPORT_COPIES_MAXIMUM,
    };

    struct PrintTicketFeatureInformation
    {
        LPCWSTR featureName;
        QueryKind queryKind;
        PrintTicketNamespace featureNamespace;
        SupportCheck supportCheck;
    };

    // Runs the work as far as it gets: a failure of the documents ends it and is not reported.
    template <typename Work>
    static void Attempt(Work work)
    {
        try
        {
            work();
        }
        catch (const CPComException&)
        {}
    }

    // The feature table and the namespaces.
    void Initialization();
    const PrintTicketFeatureInformation* GetFeatureInformation(const CXString& name) const;
    PrintTicketQueryBuilder GetPrintTicketQueryForFeature(const CXString& name) const;
    CComBSTR GetNamespaceComString(PrintTicketNamespace nameSpace) const;
    CComBSTR PrefixOf(const PrintTicketFeatureInformation& feature) const;
    bool LacksKeywordsV11For(const PrintTicketFeatureInformation& feature) const;
    PrintTicketNamespace GetNamespaceEnum(const CXString& prefix) const;
    static CXString GetNamespaceURIFromPrefixWithColon(const CXString& prefix);
    CXString GetValueWithoutNamespace(const CXString& value, PrintTicketNamespace& nameSpace, CXString& uri) const;
    CXString GetValueWithoutNamespace(const CXString& value) const;

    // Reading nodes.
    static CXString GetNodeValue(IXMLDOMNode* node);
    static CXString GetAttributeText(IXMLDOMNode* node, LPCWSTR attributeName);
    CXString TryToGetNameAttributeFromNode(IXMLDOMNode* node, PrintTicketNamespace& nameSpace, CXString& uri) const;
    PrintSchemaConstrainedSettingNativeEnum TryToGetConstrainedAttributeFromNode(IXMLDOMNode* node) const;

    // The capabilities.
    CComPtr<IXMLDOMNode> FindDefinition(const CXString& name) const;
    bool IsPasscodeUsable() const;
    bool IsSecurePrintSupported() const;
    int GetJobCopiesMaximumValue() const;
    void GetJobSimpleSecurePrintAllowableRange(int& minimum, int& maximum) const;
    void GetJobPasscodeStringAllowableRange(int& minimum, int& maximum) const;
    void GetAllowableLengths(LPCWSTR parameterName, int& minimum, int& maximum) const;
    bool TryToGetParameterLimit(LPCWSTR parameterName, LPCWSTR limitName, int& limit) const;
    OptionTuple DescribeOption(IXMLDOMNode* option) const;
    MediaSizeTuple DescribeMediaSize(IXMLDOMNode* option) const;

    // The ticket.
    CXString GetSelectedOption(const PrintTicketFeatureInformation& feature) const;
    CXString GetFirstScoredValue(IXMLDOMNode* feature) const;
    CXString GetParameterText(const CXString& name) const;
    void SelectPublicOption(const PrintTicketFeatureInformation& feature, const CXString& option);
    void SelectMediaSizeOption(const CXString& option);
    void SetPagesPerSheet(const PrintTicketFeatureInformation& feature, int pages);
    void SelectOfferedOption(const PrintTicketFeatureInformation& feature, const CXString& option);
    void ReplaceFeature(const PrintTicketFeatureInformation& feature, const CXString& option, bool optionIsPublic);
    void SetMediaSize(int width, int height);

    std::vector<PrintTicketFeatureInformation> m_features;
    std::map<CXString, PrintTicketNamespace> m_prefixToNamespace;
    std::map<PrintTicketNamespace, CComBSTR> m_namespaceToPrefix;
    std::unique_ptr<PrintTicketXmlDocument> m_ownedPrintTicket;
    std::unique_ptr<PrintCapabilitiesXmlDocument> m_ownedPrintCapabilities;
    PrintTicketXmlDocument& m_printTicket;
    PrintCapabilitiesXmlDocument& m_printCapabilities;
};
