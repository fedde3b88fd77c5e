// What the driver's configuration components recorded for one print queue: its installable options, device settings,
// XML configuration, address and accounting prompts. A getter empties its output when the queue has no such value.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"

#include <utility>
#include <vector>

class NV_UTILITIES_API IQueuePropertyBagAccess
{
public:
    // Pairs of an option's CPSS name and its CPSS value.
    using InstallableOptions = std::vector<std::pair<CXString, CXString>>;

    virtual ~IQueuePropertyBagAccess() = default;

    virtual void GetPrinterName(CXString& name) const = 0;

    // Gives the options that have a value; answers whether all of the device's options have one.
    virtual bool GetInstallableOptions(InstallableOptions& options) const = 0;
    // The first value given for an option wins, and an option that is left out loses its value.
    virtual void SetInstallableOptions(const InstallableOptions& options) = 0;

    virtual void GetNoravDeviceSettings(CPString& xml) const = 0;
    virtual void SetNoravDeviceSettings(const CPString& xml) = 0;
    virtual void GetNoravQueuePrePostConfiguration(CPString& xml) const = 0;

    virtual void SetRawIpOrHostNameAndDoSimpleCleanupOfStaleData(const CXString& address) = 0;
    virtual void SetRawIpOrHostNameManuallyOverridden(bool overridden) = 0;
    virtual void SetFullyQualifiedDomainName(const CXString& name) = 0;

    virtual void GetRawIpOrHostName(CXString& address) const = 0;
    virtual void GetFullyQualifiedDomainName(CXString& name) const = 0;
    virtual void GetDeviceSerialNumber(CXString& serialNumber) const = 0;
    virtual void GetAutoConfigRegData(CXString& data) const = 0;
    virtual void GetJobAccountingRequiredFromUiValue(CXString& value) const = 0;
    virtual void GetJobAccountingRequiredFromAbmsValue(CXString& value) const = 0;

    virtual void SetDeviceSerialNumber(const CXString& serialNumber) = 0;
    virtual void SetJobAccountingRequiredFromUiValue(const CXString& value) = 0;
    virtual void SetobAccountingRequiredFromAbmsValue(const CXString& value) = 0;
    virtual void SetSnmpReadCommunityName(const CXString& name) = 0;
    virtual void SetSnmpReadCommunityNameManuallyOverridden(bool overridden) = 0;
    virtual void SetSnmpWriteCommunityName(const CXString& name) = 0;

    virtual void GetPrintServerResidentTtfFonts(CXString& fonts) const = 0;
    virtual void SetPrintServerResidentTtfFonts(const CXString& fonts) = 0;
};
