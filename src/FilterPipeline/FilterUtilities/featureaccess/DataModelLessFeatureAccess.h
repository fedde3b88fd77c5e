// The settings of one job, answered without a driver data model from what travels with the job, in this order:
//
// 1. the print ticket, for the features that have a Print Schema name;
// 2. the public document settings in the ticket, where a setting that is present answers even if it is not specified;
// 3. the attribute bytes in the ticket;
// 4. the device's factory default, for a feature that the device requires and that is still not specified.
//
// Not every feature consults every carrier. Nothing is cached but the parsed public document settings, and edits of
// those stay in this object. The creator keeps the device parser, the ticket access, the attribute-bytes view and the
// printer handle alive. Asking about a feature that the dictionary lacks may throw CPExceptionUnknownKeyRequest.
#pragma once

#include "LowLevelFacilities/Keyword.h"
#include "featureaccess/IFilterFeatureAccess.h"

#include <memory>
#include <optional>
#include <vector>

class AttributeBytesIndexedList;
class IPrintTicketAccess;
class NativeXmlConfigCpssOptionValueDictionary;
class NativeXmlConfigFeatureDictionary;
class NativeXmlConfigOptionValueDictionary;
class NoravPublicDocSettingsDocument;
class PrintTicketAttributeBytesReaderWriter;
class SimpleDcapParser;
struct NativeXmlConfigFeatureEntry;

class NV_FILTER_UTILITIES_API DataModelLessFeatureAccess : public IFilterFeatureAccess
{
public:
    DataModelLessFeatureAccess(const CXString& documentName, const CXString& userName, const CXString& userDomainName,
                               void* printerHandle, const Dimension& outputWidth, const Dimension& outputHeight,
                               const SimpleDcapParser& dcapParser, IPrintTicketAccess& printTicketAccess);

    // The only form that falls back to factory defaults.
    DataModelLessFeatureAccess(const CXString& documentName, const CXString& userName, const CXString& userDomainName,
                               void* printerHandle, const Dimension& outputWidth, const Dimension& outputHeight,
                               const SimpleDcapParser& dcapParser, IPrintTicketAccess& printTicketAccess,
                               PrintTicketAttributeBytesReaderWriter& attributeBytesReader);

    // For settings outside a job. The view may be null.
    DataModelLessFeatureAccess(const SimpleDcapParser& dcapParser, IPrintTicketAccess& printTicketAccess,
                               PrintTicketAttributeBytesReaderWriter* attributeBytesReader);

    ~DataModelLessFeatureAccess() override;

    bool IsSupportedFeature(Feature collection, Feature member, Feature innerMember) const override;
    bool IsSupportedFeature(Feature collection, Feature member) const override;
    bool IsSupportedFeature(Feature feature) const override;

    CXString GetPrintJobDocumentName() const override;
    CXString GetPrintJobUserName() const override;
    CXString GetPrintJobUserDomainName() const override;

    bool GetUnencodedPassword(ByteBuffer& password, Feature feature) const override;
    bool GetDimensionValue(Feature feature, Dimension& value) const override;
    bool GetIntegerValue(Feature collection, Feature member, int& value) const override;
    bool GetIntegerValue(Feature feature, int& value) const override;
    bool GetStringValue(Feature feature, CXString& value) const override;
    bool GetBooleanValue(Feature feature, bool& value) const override;

    SimpleOptionValue GetOptionValue(Feature feature) const override;
    SimpleOptionValue GetOptionValueWithContext(Feature collection, Feature member) const override;

    bool IsCollectionSpecified(Feature collection, Feature member, Feature innerMember) const override;
    bool IsCollectionSpecified(Feature collection, Feature member) const override;
    bool IsCollectionSpecified(Feature collection) const override;
    unsigned int GetCountOfSpecified1SetOfCollectionElements(Feature collection, Feature member) const override;
    unsigned int GetCountOfSpecified1SetOfCollectionElements(Feature collection) const override;

    // The size that the job is fitted to, if any, and otherwise the size that the application chose.
    SimpleOptionValue GetEffectiveJobLevelMediaSize() const;
    DataModelIds::tagValueEnum GetEffectiveOrientation() const override;
    bool GetOutputSize(Feature context, Dimension& width, Dimension& height) const override;
    bool GetOutputSize(Dimension& width, Dimension& height) const override;

    SimpleOptionValue GetFactoryDefaultOptionValue(Feature feature) const override;
    bool GetFactoryDefaultIntegerValue(Feature feature, int& value) const override;
    bool GetFactoryDefaultDimensionValue(Feature feature, Dimension& value) const override;
    // In the device's order, without the keywords that the dictionary lacks.
    std::vector<DataModelIds::tagValueEnum> GetSupportedValueEnums(Feature feature, bool searchCollections) const;

    // Collation and sides are written into the ticket, the creator's and the user's names into this object's copy of
    // the public document settings. Other features are left alone.
    void SetStringValue(Feature feature, const CXString& value, bool specified) override;
    void SetOptionValue(Feature feature, const SimpleOptionValue& value) override;

    // What the dictionaries lack has an empty name, or the value VAL_UNSPECIFIED.
    CXString GetFeatureCpssName(Feature feature) const;
    CXString GetFeaturePrintTicketName(Feature feature) const;
    CPString GetFeatureEnumNameForDisplay(Feature feature) const;
    // The name of the identifier, such as "DataModelIds::VAL_BOOKLET_ON", and not the CPSS keyword.
    CPString GetValueCppsNameFromFeatureAndValueEnums(Feature feature, DataModelIds::tagValueEnum value) const;
    DataModelIds::tagValueEnum GetValueEnumFromFeatureAndName(Feature feature, const CPString& name) const;

    // These answer nothing, whatever they are asked. They reset a number, a text or a time and leave the rest alone.
    bool GetUnencodedPassword(ByteBuffer&, Feature, Feature, Feature) const override;
    bool GetIntegerValue(Feature, Feature, unsigned int, Feature, int& value) const override;
    bool GetIntegerValue(Feature, Feature, Feature, int& value) const override;
    bool GetStringValue(Feature, Feature, unsigned int, Feature, CXString& value) const override;
    bool GetStringValue(Feature, unsigned int, Feature, CXString& value) const override;
    bool GetStringValue(Feature, Feature, CXString& value) const override;
    bool GetStringValue(Feature, Feature, Feature, CXString& value) const override;
    SimpleOptionValue GetOptionValueWithContext(Feature, Feature, Feature) const override;
    bool GetDateTimeValue(Feature, Feature, UtcTime& value) const override;
    bool GetDateTimeValue(Feature, UtcTime& value) const override;
    bool GetBytesValue(Feature, Feature, Feature, ByteBuffer&) const override;
    bool GetBytesValue(Feature, Feature, ByteBuffer&) const override;
    bool GetBytesValue(Feature, ByteBuffer&) const override;
    bool GetOutputSize(Feature, unsigned int, Dimension&, Dimension&) const override;
    CPString GetDumpDisplayString(const SimpleOptionValue&) const override;

private:
    template <size_t Size>
    using Keywords = Keyword<DataModelIds::tagValueEnum>[Size];

    struct TextSetting
    {
        bool specified = false;
        CXString text;
    };

    // How the device expresses punching: as on or off, as a count of holes, or as one feature for each count.
    struct HolePunchCapabilities
    {
        bool holePunchSupported = false;
        bool twoHolePunchFeatureSupported = false;
        bool threeHolePunchFeatureSupported = false;
        bool fourHolePunchFeatureSupported = false;
        bool holePunchCountFeaturesSupported = false;
        bool twoHolePunchAvailable = false;
        bool threeHolePunchAvailable = false;
        bool fourHolePunchAvailable = false;
        bool holePunchCountsOnlyInGenericFeature = false;
        bool holePunchOnOffOnly = false;

        // What the ticket's punch option means for one of the four hole-punch features.
        DataModelIds::tagValueEnum Translate(DataModelIds::tagValueEnum ticketPunch, Feature feature) const;
    };

    const NativeXmlConfigFeatureEntry& GetFeatureEntry(Feature feature) const;

    // The ticket.
    CXString FindSupportedTicketName(Feature feature) const;
    CXString GetTicketOption(const CXString& ticketName) const;
    CXString GetTicketOptionIfSupported(Feature feature) const;
    CXString GetTicketString(Feature feature) const;
    std::optional<DataModelIds::tagValueEnum> FindTicketValue(Feature feature) const;

    // The public document settings.
    std::optional<TextSetting> FindPublicSetting(Feature feature) const;
    bool TryGetOptionValueFromNoravPublicDocSettings(Feature feature, SimpleOptionValue& value) const;
    void SetPublicSetting(Feature feature, const CXString& syntax, bool specified, const CXString& text);

    // The attribute bytes. Without a view or a collection, these read an empty list.
    bool HasAttributeBytes() const;
    const AttributeBytesIndexedList& GetCollection(Feature collection) const;
    const AttributeBytesIndexedList& GetCollection(Feature collection, Feature member) const;
    SimpleOptionValue TryGetOptionValueFromAttributeBytesIfExists(Feature feature) const;
    SimpleOptionValue TryGetOptionValueFromAttributeBytesIfExists(Feature collection, Feature member) const;
    int TryGetIntegerValueFromAttributeBytesIfExists(Feature feature, bool& found) const;
    int TryGetIntegerValueFromAttributeBytesIfExists(Feature collection, Feature member, bool& found) const;
    Dimension TryGetDimensionValueFromAttributeBytesIfExists(Feature feature, bool& found) const;
    CXString TryGetStringValueFromAttributeBytesIfExists(Feature feature, bool& found) const;
    bool TryGetIsSpecifiedFromAttributeBytesIfExists(Feature feature) const;

    // The device. Enforcing answers whether it applied.
    bool IsEnforced(Feature feature) const;
    bool EnforceRequiredOptionFeatureIfNecessary(Feature feature, SimpleOptionValue& value) const;
    bool EnforceRequiredIntegerFeatureIfNecessary(Feature feature, int& value, bool& found) const;
    bool EnforceRequiredDimensionFeatureIfNecessary(Feature feature, Dimension& value, bool& found) const;
    void InitializeHolePunchCapabilityMembers();

    // The rules that several options share.
    template <size_t Size>
    SimpleOptionValue FromTicket(Feature feature, const Keywords<Size>& keywords) const;
    template <size_t Size>
    SimpleOptionValue FromPublicSetting(Feature feature, const Keywords<Size>& keywords) const;
    SimpleOptionValue FromCarriedSettings(Feature feature,
                                          DataModelIds::tagValueEnum standIn = DataModelIds::VAL_UNSPECIFIED) const;
    SimpleOptionValue FromAttributeBytes(Feature feature) const;
    std::optional<SimpleOptionValue> DecideByTicket(Feature feature) const;

    // The rules of single features.
    SimpleOptionValue GetJobType() const;
    SimpleOptionValue GetSides() const;
    SimpleOptionValue GetCoverOptions() const;
    SimpleOptionValue GetPageLayout() const;
    SimpleOptionValue GetStaple() const;
    SimpleOptionValue GetHolePunch(Feature feature) const;
    bool GetMediaWeight(int& value) const;
    TextSetting GetCarriedText(Feature publicFeature, Feature attributeBytesFeature) const;
    CXString GetJobName() const;

    const NativeXmlConfigFeatureDictionary* m_featureDictionary;
    const NativeXmlConfigOptionValueDictionary* m_optionValueDictionary;
    const NativeXmlConfigCpssOptionValueDictionary* m_cpssOptionValueDictionary;
    CXString m_documentName;
    CXString m_userName;
    CXString m_userDomainName;
    void* m_printerHandle;
    Dimension m_outputWidth;
    Dimension m_outputHeight;
    const SimpleDcapParser& m_dcapParser;
    IPrintTicketAccess& m_printTicketAccess;
    std::unique_ptr<NoravPublicDocSettingsDocument> m_publicDocSettingsParser;
    const PrintTicketAttributeBytesReaderWriter* m_attributeBytesReader = nullptr;
    bool m_enforceRequiredFeatures = false;
    HolePunchCapabilities m_holePunch;
};
