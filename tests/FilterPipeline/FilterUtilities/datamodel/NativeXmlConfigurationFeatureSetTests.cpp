/*
 * Tests the parsing of a queue's XML configuration into a set of features, and what the set and
 * its features then answer. Most tests turn feature markup into a queue, parse it and look at the
 * result; several also capture the debug output. The faults tried here don't reach the caller as
 * exceptions: they end the reading and leave a report. The last tests cover copies, the dictionary
 * shared with the library and the registry value for showing parse errors.
 */
#include "datamodel/NativeXmlConfigurationFeatureSet.h"

#include "Device/SourceDataIntegratorInterfaces.h"
#include "LowLevelFacilities/CPException.h"
#include "datamodel/FilterUtilitiesLibraryHost.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "host/Registry.h"
#include "support/DebugOutputCapture.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

using namespace DataModelIds;

namespace
{

using Feature = NativeXmlConfigurationFeature;
using FeatureSet = NativeXmlConfigurationFeatureSet;

FeatureSet Parse(const std::string& features)
{
    return FeatureSet(QueueBag(QueueConfiguring(features)).queue);
}

std::string NamesIn(const FeatureSet& set)
{
    std::string names;
    for (unsigned position = 0; position < set.NumberOfFeatures(); ++position)
    {
        names.append(position == 0 ? "" : " ").append(set.GetFeature(position).GetXmlConfigFeature().View());
    }
    return names;
}

TEST(XmlConfiguration, KeepsTheFirstOfEachKnownFeatureInNameOrder)
{
    const DebugOutputCapture reports;
    // The elements that aren't features and the feature with an unknown name are skipped without a
    // report. Of the two Staple entries the first wins, and the result is in name order though
    // Staple came first in the text.
    const FeatureSet set = Parse("<ModelName>X</ModelName><!-- note -->" + Configured("Staple", "OneStaple") +
                                 Configured("Unheard", "Of") + "<UID/>" + Configured("Color", "Monochrome") +
                                 Configured("Staple", "None"));

    EXPECT_EQ(NamesIn(set), "Color Staple");
    EXPECT_EQ(set.TryGetFeature("Staple")->GetValueEnum(), VAL_FINISHING_1_STAPLE);
    EXPECT_EQ(set.TryGetFeature(FEAT_COLOR_EFFECTS), &set.GetFeature(0));
    EXPECT_EQ(set.TryGetFeature("staple"), nullptr);
    EXPECT_EQ(set.TryGetFeature(FEAT_JOB_TYPE), nullptr);
    EXPECT_THROW(set.GetFeature(2), CPExceptionInvalidArgument);
    EXPECT_TRUE(reports.Messages().empty());
}

TEST(XmlConfiguration, AFaultIsReportedAndEndsTheReading)
{
    // Even an unknown feature, which is otherwise skipped, has to contain a Setting. The last
    // entry checks that a percent sequence from the text shows up unchanged in the report.
    const std::pair<std::string, const char*> kFaults[] = {
        {"<Feature><Setting Name='x'/></Feature>", "Encountered a <Feature> element without a Name attribute"},
        {"<feature Name='JobType'/>", "Encountered <feature> element when expecting a <Feature> element"},
        {"<Feature Name='Unheard'/>", "Missing <Setting> element."},
        {"<Feature Name='JobType'><Option/><Setting Name='x'/></Feature>",
         "Expected a <Setting> element but found <Option>"},
        {"<Feature Name='JobType'><Setting/></Feature>", "Encountered a <Setting> element without a Name attribute"},
        {Configured("JobType", "x", "enforced%s"), "Invalid Behavior attribute value 'enforced%s'"},
    };
    for (const auto& [fault, message] : kFaults)
    {
        const DebugOutputCapture reports;
        // The fault stands between two good features: the one before it is kept and the one after
        // it is never reached.
        EXPECT_EQ(NamesIn(Parse(Configured("Staple", "None") + fault + Configured("Color", "Color"))), "Staple");
        EXPECT_TRUE(reports.Contains(message)) << message;
        EXPECT_TRUE(reports.Contains("Error Parsing XML Configuration Data"));
    }
}

TEST(XmlConfiguration, OnlyAWellFormedTextReachesTheIntegrator)
{
    struct Collector : SourceDataIntegratorInterfaces
    {
        void AddSourceDocument(const CPString& name, const CPString& text) override { seen += name + "=" + text; }
        CPString seen;
    };
    const struct
    {
        const char* text;
        const char* seen;
        // Null means that nothing at all may be reported, which holds for an empty text but not
        // for a single space.
        const char* report;
    } kCases[] = {
        {"<a/>", "Input_XML_Configuration.xml=<a/>", nullptr},
        {"", "", nullptr},
        {" ", "", "Unknown exception occurred"},
        {"<a>", "", "Unknown exception occurred"},
    };
    for (const auto& [text, seen, report] : kCases)
    {
        const DebugOutputCapture reports;
        Collector collector;
        EXPECT_EQ(FeatureSet(collector, QueueBag(QueueProperties(text)).queue).NumberOfFeatures(), 0u);
        EXPECT_EQ(collector.seen, seen);
        EXPECT_TRUE(report ? reports.Contains(report) : reports.Messages().empty()) << text;
    }
}

TEST(XmlConfiguration, ASettingIsEnforcedUnlessItsBehaviourSaysOtherwise)
{
    // The casts pin the numeric values 1 to 3 of the behaviours. A null attribute reads back as
    // EnforcedSetting, while an empty one stays empty; both are enforced.
    const std::tuple<const char*, const char*, Feature::BehaviorEnum> kCases[] = {
        {"Default", "Default", Feature::BehaviorEnum(1)},
        {"EnforcedDefault", "EnforcedDefault", Feature::BehaviorEnum(2)},
        {"EnforcedSetting", "EnforcedSetting", Feature::BehaviorEnum(3)},
        {nullptr, "EnforcedSetting", Feature::EnforcedSetting},
        {"", "", Feature::EnforcedSetting},
    };
    for (const auto& [attribute, text, behavior] : kCases)
    {
        // Copied, not bound to a reference, because the parsed set is a temporary that is gone
        // after this statement.
        const Feature feature = Parse(Configured("Color", "Color", attribute)).GetFeature(0);
        EXPECT_EQ(feature.GetBehaviorString(), text);
        EXPECT_EQ(feature.GetBehaviorEnum(), behavior);
    }

    // A Feature that holds only a UID isn't a fault. It has an empty value and behaves as Default,
    // unlike a Setting without a behaviour, which is enforced.
    const Feature labelled = Parse("<Feature Name='Color'><UID/></Feature>").GetFeature(0);
    EXPECT_EQ(labelled.GetXmlConfigValue(), "");
    EXPECT_EQ(labelled.GetBehaviorEnum(), Feature::Default);
}

TEST(XmlConfiguration, FourWordsMeanTrue)
{
    const std::pair<const char*, bool> kWords[] = {
        {"Enabled", true}, {"TRUE", true}, {"On", true}, {"T", true}, {"yes", false}, {"1", false}, {"", false},
    };
    for (const auto& [word, value] : kWords)
    {
        EXPECT_EQ(Parse(Configured("HoldJobType", word)).GetFeature(0).GetBooleanValue(), value) << word;
    }
}

TEST(XmlConfiguration, AFeatureDescribesItselfByItsSyntax)
{
    // The value is shown according to its syntax: an option as its enumerator name, a boolean as
    // the parsed result, so that no becomes false, and a parent as a placeholder in place of its
    // text.
    const std::pair<std::string, const char*> kCases[] = {
        {Configured("JobType", "SecurePrintJobType"),
         "DOCUMENT: DataModelIds::VAL_JOB_TYPE_SECURE_PRINT (OPTION) is EnforcedSetting for "
         "JobType/DataModelIds::FEAT_JOB_TYPE/job-type-api"},
        {Configured("SavedSettings", "no", "Default"),
         "DOCUMENT: false (BOOLEAN) is Default for SavedSettings/DataModelIds::FEAT_SAVED_SETTINGS/ndrv-saved-settings"},
        {Configured("_mediaweightmetric_", "80"),
         "DOCUMENT: 80 (INTEGER) is EnforcedSetting for "
         "_mediaweightmetric_/DataModelIds::FEAT_MEDIA_WEIGHT/media-weight-metric (parents: 193)"},
        {Configured("_mediacol_", "x"),
         "DOCUMENT: <parent> (PARENT) is EnforcedSetting for _mediacol_/DataModelIds::FEAT_MEDIA_COL/media-col"},
        {Configured("AccountingCodesUserID", "ada"),
         "DEVICE: ada (STRING) is EnforcedSetting for "
         "AccountingCodesUserID/DataModelIds::FEAT_DEV_ACCT_USER_ID/ndrv-job-accounting-user-id"},
    };
    for (const auto& [feature, line] : kCases)
    {
        EXPECT_EQ(Parse(feature).GetFeature(0).GetDebugDisplayString(), line);
    }
}

TEST(XmlConfiguration, SecretsCanBeReadButAreNeverQuoted)
{
    for (const char* name : {"_JobPassword_", "_ndrvmspinprintingstring_", "AccountingCodesUserIDPasscode",
                             "AccountingCodesBillingIDPasscode", "ReadCommunityName"})
    {
        const Feature feature = Parse(Configured(name, "swordfish")).GetFeature(0);
        EXPECT_EQ(feature.GetXmlConfigValue(), "swordfish");

        std::string quoted(feature.GetDebugDisplayString().View());
        // The text isn't an option value of any of these features, so the lookup throws; its log
        // text is added to the display string and both are searched at once.
        try
        {
            feature.GetValueEnum();
            ADD_FAILURE();
        }
        catch (const CPExceptionUnknownKeyRequest& exception)
        {
            quoted += exception.getLogString();
        }
        EXPECT_EQ(quoted.find("swordfish"), std::string::npos) << quoted;
    }
}

TEST(XmlConfiguration, SubsetsAndCopiesAreIndependent)
{
    FeatureSet set =
        Parse(Configured("BWSync", "Enabled") + Configured("Color", "Color") + Configured("Staple", "None"));
    const FeatureSet copy = set;
    // Taken before the removal below, so that a subset sharing storage with the original would
    // lose Color as well.
    const FeatureSet documentFeatures = set.GetDocumentFeatures();
    EXPECT_EQ(NamesIn(set.GetDeviceFeatures()), "BWSync");

    EXPECT_TRUE(set.RemoveIfPresent(FEAT_COLOR_EFFECTS));
    EXPECT_FALSE(set.RemoveIfPresent(FEAT_COLOR_EFFECTS));
    EXPECT_EQ(NamesIn(set), "BWSync Staple");
    EXPECT_EQ(NamesIn(documentFeatures), "Color Staple");
    EXPECT_EQ(NamesIn(copy), "BWSync Color Staple");
}

TEST(XmlConfiguration, TheLibraryAndItsCallerShareOneDictionary)
{
    const auto& row = NativeXmlConfigFeatureDictionary::GetInstance()->GetNameIndex()->GetEntryRef("Color");
    // Equal addresses prove that the parsed feature refers to the dictionary's own string; a
    // second dictionary or a copy would differ.
    EXPECT_EQ(&Parse(Configured("Color", "Color")).GetFeature(0).GetCpssFeatName(), &row.cpssName);
}

TEST(XmlConfiguration, TheRegistrySaysWhetherToShowParseErrors)
{
    const auto show = FilterUtilitiesLibraryHost::ShouldNativeXmlConfigurationFeatureSetPopMessageBoxOnException;
    const std::wstring key = LR"(Software\Norav\PrinterDriver\V5.0\Configuration)";
    const DebugOutputCapture reports;

    PlatformHost::SetRegistryValue(HKEY_CURRENT_USER, key, L"ShowParseErrors", 1);
    // The value under the current user doesn't count, and the missing machine key is the one thing
    // that gets reported.
    EXPECT_FALSE(show());
    EXPECT_TRUE(reports.Contains(R"(Failed to retrieve value of ShowParseErrors in HKLM subkey )"
                                 R"(SOFTWARE\Norav\PrinterDriver\V5.0\Configuration: The key does not exist)"));
    EXPECT_TRUE(reports.Contains("XML Configuration Error"));

    // Creating a subkey also creates its parent, so now the key exists without the value, which
    // gives false without a report.
    PlatformHost::SetRegistryValue(HKEY_LOCAL_MACHINE, key + LR"(\Below)", L"ShowParseErrors", 1);
    EXPECT_FALSE(show());
    // Value names ignore case, so this one is found and the next write replaces it; a number other
    // than 1 also means yes.
    PlatformHost::SetRegistryValue(HKEY_LOCAL_MACHINE, key, L"showparseerrors", 2);
    EXPECT_TRUE(show());
    PlatformHost::SetRegistryValue(HKEY_LOCAL_MACHINE, key, L"ShowParseErrors", 0);
    EXPECT_FALSE(show());
    EXPECT_EQ(reports.Messages().size(), 1u);
    // Clears the shared state that later tests in the same process would otherwise see.
    PlatformHost::ClearRegistry();
}

} // namespace
