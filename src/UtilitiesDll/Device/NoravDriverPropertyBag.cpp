#include "Device/NoravDriverPropertyBag.h"

#include "LowLevelFacilities/CPException.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"

namespace
{

NrvSharedPtr<SimpleDcapParser> ParseCapabilities(const CPString& xml)
{
    try
    {
        return std::make_shared<SimpleDcapParser>(xml);
    }
    catch (const CPException&)
    {
        UtilitiesLibraryHost::CatchPossibleComErrorExceptionAndAssertUnreachable(
            "while parsing the device capabilities");
        return std::make_shared<SimpleDcapParser>();
    }
}

} // namespace

NoravDriverPropertyBag::NoravDriverPropertyBag(IPrinterPropertyBagAccess& driverBag) : m_driverBag(driverBag) {}

NrvSharedPtr<SimpleDcapParser> NoravDriverPropertyBag::GetSimpleDcapParser() const
{
    if (!m_dcapParser)
    {
        m_dcapParser = ParseCapabilities(ReadDocument(kDeviceCapabilitiesKey));
    }
    return m_dcapParser;
}

CPString NoravDriverPropertyBag::GetProductPdlDataXml() const
{
    return ReadDocument(kProductPdlDataKey);
}

bool NoravDriverPropertyBag::IsCpssFeatureSupportedAndOutputInJtif(const CXString& feature) const
{
    return GetSimpleDcapParser()->IsCpssFeatureOutputInJtif(feature);
}

bool NoravDriverPropertyBag::AreCoversSupportedAndOutputInJtif() const
{
    return IsCpssFeatureSupportedAndOutputInJtif(L"cover-options-api");
}

CPString NoravDriverPropertyBag::ReadDocument(const CXString& key) const
{
    CPString xml;
    m_driverBag.GetPrinterPropertyBagStreamAsCPString(key, xml);
    return xml;
}
