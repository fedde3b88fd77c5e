#include "featureaccess/PrintTimeUiHelper.h"

#include "LowLevelFacilities/Keyword.h"
#include "Xml/XmlLiteWrapper.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "featureaccess/NativeComPrinterPropertyBagAccess.h"
#include "featureaccess/NativeComQueuePropertyBagAccess.h"

#include <algorithm>

using namespace DataModelIds;

namespace
{

constexpr std::wstring_view kAccountingSystems[] = {
    L"standard",
    L"network",
    L"accounting-green-user-only",
    L"accounting-green-account-only",
    L"accounting-green-billing-only",
    L"accounting-green-user-and-account",
    L"accounting-green-all",
    L"local-billing-secure",
    L"network-billing",
    L"internal-countrix",
    L"billing",
};

constexpr Keyword<tagValueEnum> kAccountingPrompts[] = {
    {L"never", VAL_ACCT_PROMPT_NEVER},
    {L"every-job", VAL_ACCT_PROMPT_EVERY_JOB},
    {L"for-color", VAL_ACCT_PROMPT_FOR_COLOR},
    {L"for-fax", VAL_ACCT_PROMPT_FOR_FAX},
    {L"not-for-black-and-white", VAL_ACCT_PROMPT_NOT_FOR_BLACK_AND_WHITE},
    {L"for-color-and-fax", VAL_ACCT_PROMPT_FOR_COLOR_AND_FAX},
    {L"for-monochrome-and-color", VAL_ACCT_PROMPT_FOR_MONOCHROME_AND_COLOR},
};

struct Notification
{
    const wchar_t* name;
    const wchar_t* offWord;
};

constexpr Notification kNotifications[] = {
    {L"Notify For Completed Jobs", L"notify-completed-jobs-off"},
    {L"Notify For Completed But Altered Jobs", L"notify-completed-but-altered-jobs-off"},
    {L"Notify For Failed or Canceled Jobs", L"notify-failed-or-canceled-jobs-off"},
};

// The documents in a queue bag.
class Queue
{
public:
    explicit Queue(IPrinterPropertyBag& bag)
        : m_bag(bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT), m_queue(L"", {}, m_bag)
    {
        m_queue.GetNoravDeviceSettings(m_deviceSettings);
    }

    bool HasDeviceSettings() const { return !m_deviceSettings.isEmptyOrOnlyWhitespace(); }

    // Answers all the queries in one pass; false when the settings are missing or malformed.
    bool QueryDeviceSettings(std::initializer_list<XmlLiteWrapper::Query*> queries) const
    {
        XmlLiteWrapper settings;
        if (!HasDeviceSettings() || !settings.LoadXmlStringAsReadOnly(m_deviceSettings.toCXString()))
        {
            return false;
        }
        for (XmlLiteWrapper::Query* query : queries)
        {
            settings.AttachQuery(*query);
        }
        settings.RunAttachedQueries();
        return true;
    }

    CXString GetDeviceSetting(const CXString& path) const
    {
        XmlLiteWrapper::Query query(path);
        QueryDeviceSettings({&query});
        return query.GetResult().TryGet(0);
    }

    bool IsBidiConfiguredOff() const
    {
        const NativeXmlConfigurationFeatureSet configuration(m_queue);
        const NativeXmlConfigurationFeature* bidi = configuration.TryGetFeature(FEAT_DEV_BIDI_COMMUNICATIONS);
        return bidi && bidi->GetValueEnum() == VAL_BIDI_OFF;
    }

private:
    NativeComPrinterPropertyBagAccess m_bag;
    NativeComQueuePropertyBagAccess m_queue;
    CPString m_deviceSettings;
};

CXString GetDeviceSetting(IPrinterPropertyBag* queueBag, const CXString& path)
{
    return queueBag ? Queue(*queueBag).GetDeviceSetting(path) : CXString();
}

CXString GetInstallableOption(IPrinterPropertyBag* queueBag, const CXString& name)
{
    return NativeComQueuePropertyBagAccess::TryGetInstallableOption(queueBag, name);
}

} // namespace

PrintTimeUiHelper::~PrintTimeUiHelper() = default;

bool PrintTimeUiHelper::GetBidiSettingsFromQueueSettings(IPrinterPropertyBag* queueBag, CXString& mode,
                                                         CXString& address)
{
    if (!queueBag)
    {
        return false;
    }
    const Queue queue(*queueBag);
    XmlLiteWrapper::Query modeQuery(L"/NoravDeviceSettings/ndrv-device-bidi-communication");
    XmlLiteWrapper::Query addressQuery(L"/NoravDeviceSettings/ndrv-device-bidi-ip-address");

    if (queue.IsBidiConfiguredOff())
    {
        mode = L"bidi-communication-off";
    }
    else if (queue.QueryDeviceSettings({&modeQuery, &addressQuery}))
    {
        mode = modeQuery.GetResult().TryGet(0);
        const CXString manualAddress = addressQuery.GetResult().TryGet(0);
        if (mode == L"bidi-communication-manual" && !manualAddress.IsBlank())
        {
            address = manualAddress;
        }
    }
    return queue.HasDeviceSettings();
}

tagValueEnum PrintTimeUiHelper::GetPrintTimeAccountingPromptOption(IPrinterPropertyBag* queueBag)
{
    const CXString system = GetInstallableOption(queueBag, L"installable-job-accounting-system-actual");
    if (std::ranges::count(kAccountingSystems, system.View()) == 0)
    {
        return VAL_ACCT_PROMPT_NEVER;
    }
    const Queue queue(*queueBag);
    if (!queue.HasDeviceSettings())
    {
        return VAL_ACCT_PROMPT_EVERY_JOB;
    }
    const CXString prompt = queue.GetDeviceSetting(L"/NoravDeviceSettings/ndrv-dev-accounting-prompt-option");
    return FindValue(kAccountingPrompts, prompt.View()).value_or(VAL_ACCT_PROMPT_NEVER);
}

bool PrintTimeUiHelper::IsPrintTimeAccountingPromptEnabledByQueueSettings(IPrinterPropertyBag* queueBag)
{
    return GetPrintTimeAccountingPromptOption(queueBag) != VAL_ACCT_PROMPT_NEVER;
}

bool PrintTimeUiHelper::PrintTimePromptToggleEnabled(IPrinterPropertyBag* queueBag)
{
    return GetDeviceSetting(queueBag, L"/NoravDeviceSettings/ndrv-accounting-print-time-prompt-toggle") != L"disabled";
}

bool PrintTimeUiHelper::BlackAndWhiteOnlyToggleEnabled(IPrinterPropertyBag* queueBag)
{
    const CXString setting = GetDeviceSetting(queueBag, L"/NoravDeviceSettings/ndrv-device-black-and-white-only");
    return setting != L"black-and-white-only-disabled";
}

bool PrintTimeUiHelper::IsSecurePrintOnlyEnabled(IPrinterPropertyBag* queueBag)
{
    const CXString setting = GetDeviceSetting(queueBag, L"/NoravDeviceSettings/ndrv-device-secure-print-only");
    return setting == L"secure-print-only-enabled";
}

bool PrintTimeUiHelper::IsSecurePrintViaLoginEnabled(IPrinterPropertyBag* queueBag)
{
    return GetInstallableOption(queueBag, L"installable-hold-for-authentication-actual") == L"user-id";
}

bool PrintTimeUiHelper::IsFaxEnabledByQueueSettings(IPrinterPropertyBag* queueBag)
{
    return GetInstallableOption(queueBag, L"installable-fax-out-actual") == L"installed";
}

bool PrintTimeUiHelper::IsJobTrackerEnabledByUserPreferences(IPrinterPropertyBag& userBag)
{
    const NativeComPrinterPropertyBagAccess preferences(userBag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT);
    return std::ranges::any_of(kNotifications, [&preferences](const Notification& notification) {
        CXString value;
        preferences.GetPrinterPropertyBagString(notification.name, value);
        return value != notification.offWord;
    });
}
