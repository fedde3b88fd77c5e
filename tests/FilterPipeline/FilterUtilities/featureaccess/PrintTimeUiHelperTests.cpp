#include "featureaccess/PrintTimeUiHelper.h"

#include "LowLevelFacilities/CPException.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

namespace
{

using Helper = PrintTimeUiHelper;

const std::string kMalformed = "<NoravDeviceSettings>";

std::string Element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

std::string Settings(const std::string& elements)
{
    return Element("NoravDeviceSettings", elements);
}

TEST(PrintTimeUiHelper, BidiModeComesFromTheSettingsUnlessTheConfigurationSwitchesItOff)
{
    const std::string manual = Element("ndrv-device-bidi-communication", "bidi-communication-manual");
    const std::string automatic = Element("ndrv-device-bidi-communication", "bidi-communication-auto");
    const std::string address = Element("ndrv-device-bidi-ip-address", "192.0.2.7");
    const std::string off = Configured("DeviceCommunication", "DisableBiDi");
    const struct
    {
        std::string configuration;
        std::string settings;
        bool answer;
        const char* mode;
        const char* address;
    } kCases[] = {
        {"", Settings(manual + automatic + address), true, "bidi-communication-manual", "192.0.2.7"},
        {"", Settings(manual + Element("ndrv-device-bidi-ip-address", " ")), true, "bidi-communication-manual", "old"},
        {"", Settings(automatic + address), true, "bidi-communication-auto", "old"},
        {"", Settings(address), true, "", "old"},
        {"", kMalformed, true, "old", "old"},
        {"", " ", false, "old", "old"},
        {off, Settings(manual + address), true, "bidi-communication-off", "old"},
        {off, "", false, "bidi-communication-off", "old"},
        {Configured("DeviceCommunication", "DisableNotification"), Settings(automatic), true, "bidi-communication-auto",
         "old"},
    };
    for (const auto& test : kCases)
    {
        SCOPED_TRACE(&test - kCases);
        CXString mode = L"old";
        CXString host = L"old";
        const QueueBag queue(QueueConfiguring(test.configuration, test.settings));
        EXPECT_EQ(Helper::GetBidiSettingsFromQueueSettings(queue.bag, mode, host), test.answer);
        EXPECT_EQ(mode, test.mode);
        EXPECT_EQ(host, test.address);
    }

    CXString unused;
    const QueueBag misspelt(QueueConfiguring(Configured("DeviceCommunication", "DisableBidi")));
    EXPECT_THROW(Helper::GetBidiSettingsFromQueueSettings(misspelt.bag, unused, unused), CPExceptionUnknownKeyRequest);
    EXPECT_FALSE(Helper::GetBidiSettingsFromQueueSettings(nullptr, unused, unused));
}

TEST(PrintTimeUiHelper, PromptsOnlyWhenAnAccountingSystemIsFitted)
{
    const auto prompt = [](const char* word) { return Settings(Element("ndrv-dev-accounting-prompt-option", word)); };
    const std::tuple<const char*, std::string, int> kCases[] = {
        {"", prompt("every-job"), 7640},
        {"None", prompt("every-job"), 7640},
        {"Network", "", 7641},
        {"Network", kMalformed, 7640},
        {"Network", Settings(""), 7640},
        {"Network", prompt("For-Fax"), 7640},
        {"Network", prompt("never"), 7640},
        {"Standard", prompt("every-job"), 7641},
        {"AccountingGreenUserOnly", prompt("for-color"), 7644},
        {"AccountingGreenAll", prompt("for-fax"), 7645},
        {"LocalBillingSecure", prompt("not-for-black-and-white"), 7646},
        {"InternalCountrix", prompt("for-color-and-fax"), 7647},
        {"Billing", prompt("for-monochrome-and-color"), 11118},
    };
    for (const auto& [system, settings, answer] : kCases)
    {
        QueueBag queue(QueueProperties("", settings));
        queue.Set(L"Config:InstallableJobAccountingSystemActual", system);
        EXPECT_EQ(Helper::GetPrintTimeAccountingPromptOption(queue.bag), answer) << system << settings;
        EXPECT_EQ(Helper::IsPrintTimeAccountingPromptEnabledByQueueSettings(queue.bag), answer != 7640);
    }
    EXPECT_FALSE(Helper::IsPrintTimeAccountingPromptEnabledByQueueSettings(nullptr));
}

TEST(PrintTimeUiHelper, OneWordTurnsEachSwitchFromItsDefault)
{
    const std::tuple<bool (*)(IPrinterPropertyBag*), const char*, const char*, bool> kSwitches[] = {
        {Helper::PrintTimePromptToggleEnabled, "ndrv-accounting-print-time-prompt-toggle", "disabled", true},
        {Helper::BlackAndWhiteOnlyToggleEnabled, "ndrv-device-black-and-white-only", "black-and-white-only-disabled",
         true},
        {Helper::IsSecurePrintOnlyEnabled, "ndrv-device-secure-print-only", "secure-print-only-enabled", false},
    };
    for (const auto& [query, element, word, byDefault] : kSwitches)
    {
        SCOPED_TRACE(element);
        EXPECT_EQ(query(QueueBag(QueueProperties("", Settings(Element(element, word)))).bag), !byDefault);
        EXPECT_EQ(query(QueueBag(QueueProperties("", Settings(Element(element, "other")))).bag), byDefault);
        EXPECT_EQ(query(QueueBag(QueueProperties("", kMalformed + Element(element, word))).bag), byDefault);
        EXPECT_EQ(query(QueueBag().bag), byDefault);
        EXPECT_EQ(query(nullptr), byDefault);
    }
}

TEST(PrintTimeUiHelper, FaxAndLoginNeedTheirInstallableOption)
{
    QueueBag queue;
    queue.Set(L"Config:InstallableFaxOutActual", L"NotInstalled");
    queue.Set(L"Config:InstallableHoldForAuthenticationActual", L"UserId");
    EXPECT_FALSE(Helper::IsFaxEnabledByQueueSettings(queue.bag));
    EXPECT_TRUE(Helper::IsSecurePrintViaLoginEnabled(queue.bag));

    queue.Set(L"Config:InstallableFaxOutActual", L"Installed");
    queue.Set(L"Config:InstallableHoldForAuthenticationActual", L"None");
    EXPECT_TRUE(Helper::IsFaxEnabledByQueueSettings(queue.bag));
    EXPECT_FALSE(Helper::IsSecurePrintViaLoginEnabled(queue.bag));

    EXPECT_FALSE(Helper::IsFaxEnabledByQueueSettings(nullptr));
    EXPECT_FALSE(Helper::IsSecurePrintViaLoginEnabled(nullptr));
}

TEST(PrintTimeUiHelper, TheJobTrackerRunsUntilEveryNotificationIsOff)
{
    const std::pair<const char*, const char*> kOff[] = {
        {"Notify For Completed Jobs", "notify-completed-jobs-off"},
        {"Notify For Completed But Altered Jobs", "notify-completed-but-altered-jobs-off"},
        {"Notify For Failed or Canceled Jobs", "notify-failed-or-canceled-jobs-off"},
    };
    for (int leftOut = -1; leftOut < 3; ++leftOut)
    {
        QueueBag user;
        for (int i = 0; i < 3; ++i)
        {
            if (i != leftOut)
            {
                user.Set(kOff[i].first, kOff[i].second);
            }
        }
        EXPECT_EQ(Helper::IsJobTrackerEnabledByUserPreferences(*user.bag), leftOut >= 0);
    }
}

} // namespace
