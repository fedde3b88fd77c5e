// Construction, the support tests, and the getters of everything but options.
#include "featureaccess/DataModelLessFeatureAccess.h"

#include "Device/IPrintTicketAccess.h"
#include "Device/SimpleDcapParser.h"
#include "Strings/DataEncrypter.h"
#include "System/Printer.h"
#include "datamodel/NativeXmlConfigCpssOptionValueDictionary.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "datamodel/NativeXmlConfigOptionValueDictionary.h"
#include "featureaccess/NoravPublicDocSettingsDocument.h"
#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"

using namespace DataModelIds;

namespace
{

class TicketAccessPublicDocSettings final : public NoravPublicDocSettingsDocument
{
public:
    explicit TicketAccessPublicDocSettings(IPrintTicketAccess& ticket) : m_ticket(ticket) {}

private:
    void GetJobNoravPublicDocSettingsXml(CPString& xml) const override
    {
        m_ticket.GetJobNoravPublicDocSettingsXml(xml);
    }

    HRESULT SetJobNoravPublicDocSettingsXml(const CPString& xml) const override
    {
        m_ticket.SetJobNoravPublicDocSettingsXml(xml);
        return S_OK;
    }

    IPrintTicketAccess& m_ticket;
};

} // namespace

DataModelLessFeatureAccess::DataModelLessFeatureAccess(const CXString& documentName, const CXString& userName,
                                                       const CXString& userDomainName, void* printerHandle,
                                                       const Dimension& outputWidth, const Dimension& outputHeight,
                                                       const SimpleDcapParser& dcapParser,
                                                       IPrintTicketAccess& printTicketAccess)
    : m_featureDictionary(NativeXmlConfigFeatureDictionary::GetInstance()),
      m_optionValueDictionary(NativeXmlConfigOptionValueDictionary::GetInstance()),
      m_cpssOptionValueDictionary(NativeXmlConfigCpssOptionValueDictionary::GetInstance()),
      m_documentName(documentName), m_userName(userName), m_userDomainName(userDomainName),
      m_printerHandle(printerHandle), m_outputWidth(outputWidth), m_outputHeight(outputHeight),
      m_dcapParser(dcapParser), m_printTicketAccess(printTicketAccess),
      m_publicDocSettingsParser(std::make_unique<TicketAccessPublicDocSettings>(printTicketAccess))
{
    InitializeHolePunchCapabilityMembers();
}

DataModelLessFeatureAccess::DataModelLessFeatureAccess(const CXString& documentName, const CXString& userName,
                                                       const CXString& userDomainName, void* printerHandle,
                                                       const Dimension& outputWidth, const Dimension& outputHeight,
                                                       const SimpleDcapParser& dcapParser,
                                                       IPrintTicketAccess& printTicketAccess,
                                                       PrintTicketAttributeBytesReaderWriter& attributeBytesReader)
    : DataModelLessFeatureAccess(documentName, userName, userDomainName, printerHandle, outputWidth, outputHeight,
                                 dcapParser, printTicketAccess)
{
    m_attributeBytesReader = &attributeBytesReader;
    m_enforceRequiredFeatures = true;
}

DataModelLessFeatureAccess::DataModelLessFeatureAccess(const SimpleDcapParser& dcapParser,
                                                       IPrintTicketAccess& printTicketAccess,
                                                       PrintTicketAttributeBytesReaderWriter* attributeBytesReader)
    : DataModelLessFeatureAccess({}, {}, {}, nullptr, {}, {}, dcapParser, printTicketAccess)
{
    m_attributeBytesReader = attributeBytesReader;
}

DataModelLessFeatureAccess::~DataModelLessFeatureAccess() = default;

bool DataModelLessFeatureAccess::IsSupportedFeature(Feature feature) const
{
    const NativeXmlConfigFeatureEntry& entry = GetFeatureEntry(feature);
    return entry.source == NativeXmlConfigFeatureEntry::PRINT_SCHEMA
               ? !FindSupportedTicketName(feature).IsEmpty()
               : m_dcapParser.IsCpssFeatureSupported(entry.cpssNameWide);
}

bool DataModelLessFeatureAccess::IsSupportedFeature(Feature collection, Feature member) const
{
    // The driver draws annotations itself, on any device.
    if (collection == FEAT_ANNOTATION_COL && (member == FEAT_ANNOTATION_NAME || member == FEAT_ANNOTATION_DEFINITION ||
                                              member == FEAT_ANNOTATION_ELEMENT_COL))
    {
        return true;
    }
    if (collection == FEAT_MEDIA_COL &&
        (member == FEAT_MEDIA_COLOR || member == FEAT_EFFECTIVE_MEDIA_TYPE || member == FEAT_INPUT_TRAY))
    {
        return IsSupportedFeature(member);
    }
    return m_dcapParser.IsCpssFeatureSupported(GetFeatureCpssName(collection), GetFeatureCpssName(member));
}

bool DataModelLessFeatureAccess::IsSupportedFeature(Feature collection, Feature member, Feature innerMember) const
{
    return m_dcapParser.IsCpssFeatureSupported(GetFeatureCpssName(collection), GetFeatureCpssName(member),
                                               GetFeatureCpssName(innerMember));
}

CXString DataModelLessFeatureAccess::GetPrintJobDocumentName() const
{
    return m_documentName;
}

CXString DataModelLessFeatureAccess::GetPrintJobUserName() const
{
    return m_userName;
}

CXString DataModelLessFeatureAccess::GetPrintJobUserDomainName() const
{
    return m_userDomainName;
}

bool DataModelLessFeatureAccess::GetUnencodedPassword(ByteBuffer& password, Feature feature) const
{
    if (feature != FEAT_JOB_PASSWORD)
    {
        return false;
    }
    password.clear();

    if (IsSupportedFeature(FEAT_MS_PIN_PRINTING_STRING))
    {
        if (const CXString pin = GetTicketString(FEAT_MS_PIN_PRINTING_STRING); !pin.IsBlank())
        {
            password.appendAsUtf8(pin);
            return true;
        }
    }

    const std::optional<TextSetting> setting = FindPublicSetting(FEAT_JOB_PASSWORD);
    if (!setting || !setting->specified)
    {
        return false;
    }
    const ByteBuffer scrambled = ByteBuffer::ConvertHexBinaryStringToByteBuffer(setting->text, true);
    password = DataEncrypter::DecryptStringWithNoravSimple1(scrambled.getAsCXStringFromUtf8Buffer());
    return true;
}

bool DataModelLessFeatureAccess::GetDimensionValue(Feature feature, Dimension& value) const
{
    value = {};
    if (!IsSupportedFeature(feature))
    {
        return false;
    }
    bool found = false;
    value = TryGetDimensionValueFromAttributeBytesIfExists(feature, found);
    EnforceRequiredDimensionFeatureIfNecessary(feature, value, found);
    return found;
}

bool DataModelLessFeatureAccess::GetIntegerValue(Feature feature, int& value) const
{
    value = 0;
    bool found = false;
    switch (feature)
    {
    case FEAT_COPIES:
        if (IsSupportedFeature(feature))
        {
            value = m_printTicketAccess.GetCurrentValueIntegerFeature(GetFeaturePrintTicketName(feature));
            found = true;
        }
        break;
    case FEAT_LIGHTNESS:
    case FEAT_CONTRAST:
    case FEAT_SATURATION:
    case FEAT_COLORBALANCE_CYAN_RED:
    case FEAT_COLORBALANCE_MAGENTA_GREEN:
    case FEAT_COLORBALANCE_YELLOW_BLUE:
        if (IsSupportedFeature(feature))
        {
            value = TryGetIntegerValueFromAttributeBytesIfExists(feature, found);
            EnforceRequiredIntegerFeatureIfNecessary(feature, value, found);
        }
        break;
    default:
        break;
    }
    return found;
}

bool DataModelLessFeatureAccess::GetIntegerValue(Feature collection, Feature member, int& value) const
{
    if (collection == FEAT_JOB_LEVEL)
    {
        return GetIntegerValue(member, value);
    }
    value = 0;
    return collection == FEAT_MEDIA_COL && member == FEAT_MEDIA_WEIGHT && GetMediaWeight(value);
}

bool DataModelLessFeatureAccess::GetMediaWeight(int& value) const
{
    if (const std::optional<TextSetting> setting = FindPublicSetting(FEAT_MEDIA_WEIGHT))
    {
        value = setting->specified ? Number(setting->text, false).GetIntValue() : 0;
        return setting->specified;
    }
    bool found = false;
    value = TryGetIntegerValueFromAttributeBytesIfExists(FEAT_MEDIA_COL, FEAT_MEDIA_WEIGHT, found);
    return found;
}

bool DataModelLessFeatureAccess::GetBooleanValue(Feature feature, bool& value) const
{
    const bool known = feature == FEAT_MS_SEPARATOR_PAGE;
    value = known && Printer(m_printerHandle).IsMSSeparatorPageSelected();
    return known;
}

bool DataModelLessFeatureAccess::GetStringValue(Feature feature, CXString& value) const
{
    value.Empty();
    switch (feature)
    {
    case FEAT_CREATOR_VERSION_ATTRIBUTES:
    case FEAT_CREATOR_NAME_PDL:
    case FEAT_CREATOR_VERSION_PDL:
    case FEAT_CURRENT_USER_NAME:
    case FEAT_CURRENT_USER_DOMAIN:
    {
        const TextSetting setting = GetCarriedText(feature, feature);
        value = setting.text;
        return setting.specified;
    }
    case FEAT_MS_PIN_PRINTING_STRING:
        value = GetTicketString(feature);
        return !value.IsEmpty();
    case FEAT_JOB_NAME:
        value = GetJobName();
        return !value.IsEmpty();
    default:
        return false;
    }
}

DataModelLessFeatureAccess::TextSetting DataModelLessFeatureAccess::GetCarriedText(Feature publicFeature,
                                                                                   Feature attributeBytesFeature) const
{
    if (const std::optional<TextSetting> setting = FindPublicSetting(publicFeature))
    {
        return *setting;
    }
    TextSetting setting;
    setting.text = TryGetStringValueFromAttributeBytesIfExists(attributeBytesFeature, setting.specified);
    return setting;
}

// A secure job waits in a list that anybody at the device can read, so its owner may give it another name.
CXString DataModelLessFeatureAccess::GetJobName() const
{
    const TextSetting secureName = GetCarriedText(FEAT_SECURE_PRINT_JOB_NAME, FEAT_JOB_NAME);
    const bool isSecure = GetOptionValue(FEAT_JOB_TYPE).GetValuePlusSpecifiedState() == VAL_JOB_TYPE_SECURE_PRINT;
    return isSecure && secureName.specified && !secureName.text.IsEmpty() ? secureName.text : m_documentName;
}

bool DataModelLessFeatureAccess::IsCollectionSpecified(Feature collection) const
{
    const bool isPublic =
        collection == FEAT_ANNOTATION_COL &&
        m_publicDocSettingsParser->IsNoravPublicDocSettingsFeaturePresent(GetFeatureCpssName(collection));
    return isPublic || TryGetIsSpecifiedFromAttributeBytesIfExists(collection);
}

bool DataModelLessFeatureAccess::IsCollectionSpecified(Feature collection, Feature member) const
{
    return GetCollection(collection).IsSpecified(member);
}

bool DataModelLessFeatureAccess::IsCollectionSpecified(Feature collection, Feature member, Feature innerMember) const
{
    return GetCollection(collection, member).IsSpecified(innerMember);
}

unsigned int DataModelLessFeatureAccess::GetCountOfSpecified1SetOfCollectionElements(Feature collection) const
{
    return GetCollection(collection).GetNumberOfAttributeBytes();
}

unsigned int DataModelLessFeatureAccess::GetCountOfSpecified1SetOfCollectionElements(Feature collection,
                                                                                     Feature member) const
{
    if (collection == FEAT_ANNOTATION_COL && member == FEAT_ANNOTATION_ELEMENT_COL &&
        m_publicDocSettingsParser->IsNoravPublicDocSettingsFeaturePresent(GetFeatureCpssName(collection)))
    {
        bool specified = false;
        unsigned int count = 0;
        m_publicDocSettingsParser->GetNumberOfChildrenForNoravPublicDocSettingsFeature(GetFeatureCpssName(member),
                                                                                       specified, count);
        return specified ? count : 0;
    }
    return GetCollection(collection, member).GetNumberOfAttributeBytes();
}

bool DataModelLessFeatureAccess::GetOutputSize(Dimension& width, Dimension& height) const
{
    width = m_outputWidth;
    height = m_outputHeight;
    return true;
}

bool DataModelLessFeatureAccess::GetOutputSize(Feature context, Dimension& width, Dimension& height) const
{
    return context == FEAT_JOB_LEVEL && GetOutputSize(width, height);
}
