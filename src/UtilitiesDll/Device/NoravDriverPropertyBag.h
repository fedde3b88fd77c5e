// The product data in a driver's property bag: the device capabilities and the product PDL data, each a stream of
// UTF-8 XML. The bag access is not owned and must outlive this object. Used by one thread at a time.
#pragma once

#include "Device/IPrinterPropertyBagAccess.h"
#include "Device/SimpleDcapParser.h"
#include "LowLevelFacilities/NrvPtr.h"

class NV_UTILITIES_API NoravDriverPropertyBag
{
public:
    static constexpr wchar_t kDeviceCapabilitiesKey[] = L"DeviceCapabilities";
    static constexpr wchar_t kProductPdlDataKey[] = L"ProductPdlData";

    explicit NoravDriverPropertyBag(IPrinterPropertyBagAccess& driverBag);

    // Parsed on first use and never null: missing capabilities describe a device that supports nothing, and so do
    // broken ones, which are reported.
    NrvSharedPtr<SimpleDcapParser> GetSimpleDcapParser() const;
    // Empty when the bag has none.
    CPString GetProductPdlDataXml() const;

    bool IsCpssFeatureSupportedAndOutputInJtif(const CXString& feature) const;
    bool AreCoversSupportedAndOutputInJtif() const;

private:
    CPString ReadDocument(const CXString& key) const;

    IPrinterPropertyBagAccess& m_driverBag;
    mutable NrvSharedPtr<SimpleDcapParser> m_dcapParser;
};
