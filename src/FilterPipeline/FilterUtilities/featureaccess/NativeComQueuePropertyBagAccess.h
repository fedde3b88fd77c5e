// IQueuePropertyBagAccess over the queue's property bag, whose two storage formats it owns (docs/queue-properties.md):
// the installable options under "Config:" keys, and the "NoravQueueProperties" document. Nothing is cached.
// A missing or broken document is reported, gives empty answers and is never overwritten.
// The bag access is not owned and must outlive this object.
#pragma once

#include "Device/IPrinterPropertyBagAccess.h"
#include "Device/IQueuePropertyBagAccess.h"
#include "foundation/Export.h"

struct IPrinterPropertyBag;

class NV_FILTER_UTILITIES_API NativeComQueuePropertyBagAccess final : public IQueuePropertyBagAccess
{
public:
    NativeComQueuePropertyBagAccess(const CXString& printerName, const std::vector<CXString>& installableOptionNames,
                                    IPrinterPropertyBagAccess& queueBag);

    // The CPSS value of one installable option, straight from a queue bag; empty when the option is not configured.
    static CXString TryGetInstallableOption(IPrinterPropertyBag* queueBag, const CXString& optionName);

    void GetPrinterName(CXString& name) const override;

    bool GetInstallableOptions(InstallableOptions& options) const override;
    void SetInstallableOptions(const InstallableOptions& options) override;

    void GetNoravDeviceSettings(CPString& xml) const override;
    // Writes nothing when the queue has no document yet, or when XML cannot hold the text.
    void SetNoravDeviceSettings(const CPString& xml) override;
    void GetNoravQueuePrePostConfiguration(CPString& xml) const override;

    void GetRawIpOrHostName(CXString& address) const override;
    void GetFullyQualifiedDomainName(CXString& name) const override;
    void GetDeviceSerialNumber(CXString& serialNumber) const override;
    void GetAutoConfigRegData(CXString& data) const override;
    void GetJobAccountingRequiredFromUiValue(CXString& value) const override;
    void GetJobAccountingRequiredFromAbmsValue(CXString& value) const override;
    void GetPrintServerResidentTtfFonts(CXString& fonts) const override;

    // Only the driver's configuration components write these values, so here the setters do nothing.
    // clang-format off
    void SetRawIpOrHostNameAndDoSimpleCleanupOfStaleData(const CXString&) override {}
    void SetRawIpOrHostNameManuallyOverridden(bool) override {}
    void SetFullyQualifiedDomainName(const CXString&) override {}
    void SetDeviceSerialNumber(const CXString&) override {}
    void SetJobAccountingRequiredFromUiValue(const CXString&) override {}
    void SetobAccountingRequiredFromAbmsValue(const CXString&) override {}
    void SetSnmpReadCommunityName(const CXString&) override {}
    void SetSnmpReadCommunityNameManuallyOverridden(bool) override {}
    void SetSnmpWriteCommunityName(const CXString&) override {}
    void SetPrintServerResidentTtfFonts(const CXString&) override {}
    // clang-format on

private:
    static CXString ConvertCpssToModifiedCamelCase(const CXString& cpss);
    static CXString ConvertModifiedCamelCaseToCpss(const CXString& camelCase);
    static CXString GetInstallableOptionKey(const CXString& optionName);

    CXString ReadQueueProperties() const;
    CXString GetQueueProperty(const wchar_t* elementName, const char* errorContext) const;
    void GetXmlFromCdataSection(const wchar_t* elementName, CPString& xml) const;

    CXString m_printerName;
    std::vector<CXString> m_installableOptionNames;
    IPrinterPropertyBagAccess& m_queueBag;
};
