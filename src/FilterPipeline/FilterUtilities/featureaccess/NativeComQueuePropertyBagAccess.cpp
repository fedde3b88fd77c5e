#include "featureaccess/NativeComQueuePropertyBagAccess.h"

#include "LowLevelFacilities/Throw.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Xml/MicrosoftXmlParser.h"

namespace
{

constexpr const wchar_t* kQueuePropertiesKey = L"NoravQueueProperties";
constexpr const wchar_t* kDeviceSettings = L"NoravDeviceSettings";
constexpr const wchar_t* kSerialNumber = L"DeviceSerialNumber";

constexpr const char* kCdataContext = "while parsing the Queue Property Bag";
constexpr const char* kAutoConfigContext = "while parsing DCAP for auto-config reg data";
constexpr const char* kOptionsContext = "while parsing DCAP for installable options";

// Runs the work on the parsed document, if there is one. Failures are reported, not thrown.
template <class Work>
void WithDocument(const CXString& xml, const char* errorContext, Work work)
{
    try
    {
        MicrosoftXmlParser parser(L"", false);
        try
        {
            parser.parse(xml);
        }
        catch (const CPComException& failure)
        {
            // The parser's own reason may quote the document, which holds passcodes.
            THROW_HR(failure.GetHresult(), "%s is not well-formed XML.", kQueuePropertiesKey);
        }
        work(parser);
    }
    catch (...)
    {
        UtilitiesLibraryHost::CatchPossibleComErrorExceptionAndAssertUnreachable(errorContext);
    }
}

void ReplaceCdataChild(const XmlDomDocument& document, const CXString& name, const CXString& text)
{
    // The DOM refuses the other characters that XML cannot hold, but would take this one for the end of the text.
    THROW_HR_IF(E_INVALIDARG, text.Find(L'\0') >= 0, "XML cannot hold the new %s.", name);

    XmlDomNode root = document.GetRootElement();
    for (const XmlDomNode& child : root.GetChildElements())
    {
        if (child.GetName() == name)
        {
            root.RemoveChild(child);
        }
    }
    XmlDomNode element = document.CreateElement(name);
    element.AppendChild(document.CreateCDataSection(text));
    root.AppendChild(element);
}

} // namespace

NativeComQueuePropertyBagAccess::NativeComQueuePropertyBagAccess(const CXString& printerName,
                                                                 const std::vector<CXString>& installableOptionNames,
                                                                 IPrinterPropertyBagAccess& queueBag)
    : m_printerName(printerName), m_installableOptionNames(installableOptionNames), m_queueBag(queueBag)
{}

void NativeComQueuePropertyBagAccess::GetPrinterName(CXString& name) const
{
    name = m_printerName;
}

void NativeComQueuePropertyBagAccess::GetNoravDeviceSettings(CPString& xml) const
{
    GetXmlFromCdataSection(kDeviceSettings, xml);
}

void NativeComQueuePropertyBagAccess::SetNoravDeviceSettings(const CPString& xml)
{
    WithDocument(ReadQueueProperties(), kOptionsContext, [&](const NoravXmlParser& parser) {
        // What is stored must read back as it was given.
        THROW_HR_IF(E_INVALIDARG, xml.hasReplacedMalformedText(), "The new %s are not valid Unicode.", kDeviceSettings);
        ReplaceCdataChild(parser.getDocument(), kDeviceSettings, xml.toCXString());

        CPString document;
        XmlOutputUtf8StringCallback output(document);
        parser.convertToXmlStream(output, false);
        m_queueBag.SetPrinterPropertyBagString(kQueuePropertiesKey, document.toCXString());
    });
}

void NativeComQueuePropertyBagAccess::GetNoravQueuePrePostConfiguration(CPString& xml) const
{
    GetXmlFromCdataSection(L"NoravQueuePrePostConfiguration", xml);
}

void NativeComQueuePropertyBagAccess::GetRawIpOrHostName(CXString& address) const
{
    address = GetQueueProperty(L"IpOrHostName", kOptionsContext);
}

void NativeComQueuePropertyBagAccess::GetFullyQualifiedDomainName(CXString& name) const
{
    name = GetQueueProperty(L"FullyQualifiedDomainName", kOptionsContext);
}

void NativeComQueuePropertyBagAccess::GetDeviceSerialNumber(CXString& serialNumber) const
{
    serialNumber = GetQueueProperty(kSerialNumber, kOptionsContext);
}

void NativeComQueuePropertyBagAccess::GetAutoConfigRegData(CXString& data) const
{
    // The document has no element of its own for this.
    data = GetQueueProperty(kSerialNumber, kAutoConfigContext);
}

void NativeComQueuePropertyBagAccess::GetJobAccountingRequiredFromUiValue(CXString& value) const
{
    value = GetQueueProperty(L"AbmsPrintTimePromptValue", kOptionsContext);
}

void NativeComQueuePropertyBagAccess::GetJobAccountingRequiredFromAbmsValue(CXString& value) const
{
    value = GetQueueProperty(L"AbmsPrintTimePromptResponse", kOptionsContext);
}

void NativeComQueuePropertyBagAccess::GetPrintServerResidentTtfFonts(CXString& fonts) const
{
    fonts = GetQueueProperty(L"PrintServerResidentTtfFonts", kOptionsContext);
}

CXString NativeComQueuePropertyBagAccess::ReadQueueProperties() const
{
    CXString xml;
    m_queueBag.GetPrinterPropertyBagString(kQueuePropertiesKey, xml);
    xml.Trim();
    return xml;
}

CXString NativeComQueuePropertyBagAccess::GetQueueProperty(const wchar_t* elementName, const char* errorContext) const
{
    CXString value;
    WithDocument(ReadQueueProperties(), errorContext, [&](const NoravXmlParser& parser) {
        const XmlDomNode element = parser.getDocument().GetRootElement().FindNamedChildElementNode(elementName);
        value = element.GetFirstChild().GetTextValue();
    });
    return value;
}

void NativeComQueuePropertyBagAccess::GetXmlFromCdataSection(const wchar_t* elementName, CPString& xml) const
{
    xml = CPString(GetQueueProperty(elementName, kCdataContext));
}
