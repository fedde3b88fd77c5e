/*
 * Checks how a queue's property bag yields installable options, fields of its XML document and,
 * through a pipeline, an enforced job type. Options are kept as separate values under "Config:"
 * keys, with names and values both encoded. The fields are children of the root of the document
 * stored under kDocument, which SetNoravDeviceSettings rewrites as a whole. Parse failures reach
 * the caller as empty text and the debug output as a message, so several tests capture that output
 * around the call.
 */
#include "featureaccess/NativeXmlConfigurationFilterUtilities.h"
#include "host/Pipeline.h"
#include "support/DebugOutputCapture.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

namespace
{

using Access = IQueuePropertyBagAccess;
using Options = Access::InstallableOptions;

constexpr const wchar_t* kDocument = L"NoravQueueProperties";

// Works for both text types of the getters. The answer starts as "old", so a getter that returns
// without writing its output is noticed.
template <class Text>
Text Ask(const QueueBag& bag, void (Access::*getter)(Text&) const)
{
    Text answer = "old";
    (bag.queue.*getter)(answer);
    return answer;
}

TEST(InstallableOptions, AreStoredInModifiedCamelCase)
{
    // A hyphen before an ASCII letter is dropped and the letter capitalized; before anything else
    // it becomes an underscore. An underscore turns into _UNS_ and a dot into _DOT_, so a_b.c is
    // stored as A_UNS_b_DOT_c. A null readBack means that the name survives the round trip. The
    // last three rows do not: a--b is stored as A_B and comes back as a-b.
    const struct
    {
        const wchar_t* given;
        const wchar_t* stored;
        const wchar_t* readBack;
    } kCases[] = {
        {L"installable-hole-punch-unit-actual", L"InstallableHolePunchUnitActual", nullptr},
        {L"a_b.c", L"A_UNS_b_DOT_c", nullptr},
        {L"tray-1", L"Tray_1", nullptr},
        {L"1-up", L"1Up", nullptr},
        {L"x-", L"X_", nullptr},
        {L"x-_.-é", L"X__UNS__DOT__é", nullptr},
        {L"a--b", L"A_B", L"a-b"},
        {L"-a", L"A", L"a"},
        {L"Hole-PUNCH", L"HolePunch", L"hole-punch"},
    };
    for (const auto& [given, stored, readBack] : kCases)
    {
        QueueBag bag("", {given});
        bag.queue.SetInstallableOptions({{given, given}});

        // The option's value is its own name here, so one row checks the encoding of the key and
        // of the value together.
        EXPECT_EQ(bag.Get(CXString(L"Config:") + stored), stored);
        EXPECT_EQ(NativeComQueuePropertyBagAccess::TryGetInstallableOption(bag.bag, given),
                  readBack ? readBack : given);
    }
}

TEST(InstallableOptions, AnUnderscoreMarkWinsOverADotMarkThatOverlapsIt)
{
    QueueBag bag;
    // The marks _DOT_ and _UNS_ share the middle underscore. Taking _UNS_ first leaves X_DOT, an
    // underscore and y; the capitals then turn into hyphens with small letters, which gives
    // x-d-o-t_y.
    bag.Set(L"Config:A", L"X_DOT_UNS_y");
    EXPECT_EQ(NativeComQueuePropertyBagAccess::TryGetInstallableOption(bag.bag, L"a"), L"x-d-o-t_y");
    EXPECT_EQ(NativeComQueuePropertyBagAccess::TryGetInstallableOption(bag.bag, L"b"), L"");
}

TEST(InstallableOptions, OnlyTheDevicesOptionsAreKeptAndTheFirstValueWins)
{
    QueueBag bag("", {L"b", L"a"});
    Options options;

    bag.queue.SetInstallableOptions({{L"a", L"not-installed"}, {L"b", L"y"}});
    EXPECT_TRUE(bag.queue.GetInstallableOptions(options));
    // The answer follows the order of the device's options, b before a, and not the order in which
    // they were set.
    EXPECT_EQ(options, (Options{{L"b", L"y"}, {L"a", L"not-installed"}}));

    bag.queue.SetInstallableOptions({{L"a", L"x"}, {L"a", L"y"}, {L"z", L"w"}});
    // The second call also removed the y stored for b before. With b lacking a value the answer is
    // false, although the value of a is still delivered.
    EXPECT_FALSE(bag.queue.GetInstallableOptions(options));
    EXPECT_EQ(options, (Options{{L"a", L"x"}}));
    EXPECT_EQ(bag.Get(L"Config:Z"), L"");

    // A device without options counts as complete, and the list left from the call before is
    // emptied.
    EXPECT_TRUE(QueueBag().queue.GetInstallableOptions(options));
    EXPECT_TRUE(options.empty());
}

TEST(QueueProperties, EachGetterReadsItsOwnChildOfTheRoot)
{
    const struct
    {
        void (Access::*getter)(CXString&) const;
        std::string element;
        const char* context;
    } kGetters[] = {
        {&Access::GetRawIpOrHostName, "IpOrHostName", "while parsing DCAP for installable options"},
        {&Access::GetFullyQualifiedDomainName, "FullyQualifiedDomainName", "for installable options"},
        {&Access::GetDeviceSerialNumber, "DeviceSerialNumber", "for installable options"},
        {&Access::GetAutoConfigRegData, "DeviceSerialNumber", "while parsing DCAP for auto-config reg data"},
        {&Access::GetJobAccountingRequiredFromUiValue, "AbmsPrintTimePromptValue", "for installable options"},
        {&Access::GetJobAccountingRequiredFromAbmsValue, "AbmsPrintTimePromptResponse", "for installable options"},
        {&Access::GetPrintServerResidentTtfFonts, "PrintServerResidentTtfFonts", "for installable options"},
    };
    for (const auto& [getter, element, context] : kGetters)
    {
        const DebugOutputCapture reports;
        const std::string child = "<" + element + ">a &amp; b</" + element + ">";
        // XML allows nothing before its declaration, so the leading line break and space have to
        // be skipped for this document to parse.
        EXPECT_EQ(Ask(QueueBag("\n <?xml version='1.0'?><Any>\n " + child + "</Any>\n"), getter), L"a & b");
        EXPECT_EQ(Ask(QueueBag("<Any><Deeper>" + child + "</Deeper></Any>"), getter), L"");
        EXPECT_EQ(Ask(QueueBag("<Any><" + element + "/></Any>"), getter), L"");
        // An element that is nested too deep, or empty, is an ordinary answer and is not reported.
        EXPECT_TRUE(reports.Messages().empty());

        // A queue without a document has nothing that parses either.
        for (const std::string& unreadable : {"<Any>" + child, std::string()})
        {
            const DebugOutputCapture failure;
            EXPECT_EQ(Ask(QueueBag(unreadable), getter), L"");
            EXPECT_TRUE(failure.Contains(context)) << element;
        }
    }
    // The printer name does not come from the document, since this queue has none.
    EXPECT_EQ(Ask(QueueBag(), &Access::GetPrinterName), L"Office");
}

TEST(QueueProperties, DeviceSettingsReadBackUnchangedAndLeaveTheRestAlone)
{
    // Two elements of the same name stand in the document at first, and the first write has to
    // leave a single one.
    QueueBag bag("<?xml version='1.0' encoding='UTF-16'?><Q><NoravDeviceSettings>1</NoravDeviceSettings>"
                 "<IpOrHostName>büro</IpOrHostName><NoravDeviceSettings>2</NoravDeviceSettings>"
                 "<NoravQueuePrePostConfiguration>\n<![CDATA[<c/>]]>\n</NoravQueuePrePostConfiguration></Q>");

    // The sequence ]]> ends a CDATA section, so texts that contain it cannot go into one unbroken
    // section. The last text would add a second IpOrHostName if it were taken as markup.
    for (const char* text : {"<s>Grüße \U0001F5A8 &amp;</s>", "]]>", "]]]]>>]]", " \t\n", "",
                             "]]></NoravDeviceSettings><IpOrHostName>intruder</IpOrHostName>"})
    {
        bag.queue.SetNoravDeviceSettings(text);
        EXPECT_EQ(Ask(bag, &Access::GetNoravDeviceSettings), text);
        EXPECT_EQ(Ask(bag, &Access::GetRawIpOrHostName), L"büro");
        EXPECT_EQ(Ask(bag, &Access::GetNoravQueuePrePostConfiguration), "<c/>");
        // Replace works on a copy and returns its number of hits. A closing tag has a slash after
        // the bracket, so the one inside the last text is not counted.
        EXPECT_EQ(bag.Get(kDocument).Replace(L"<NoravDeviceSettings", L""), 1);
    }
}

TEST(QueueProperties, NothingIsWrittenThatCouldNotBeReadAgain)
{
    // The first two documents do not parse. The other rows hold text that XML 1.0 cannot carry: a
    // bell, a zero byte, U+FFFF, bytes that are not UTF-8 and an encoded surrogate. The explicit
    // length 3 keeps the string from ending at its zero byte.
    const std::pair<std::string, std::string> kCases[] = {
        {"", "<s/>"},
        {"<Q><IpOrHostName>", "<s/>"},
        {"<Q/>", "bell\a"},
        {"<Q/>", std::string("a\0b", 3)},
        {"<Q/>", "\uFFFF"},
        {"<Q/>", "<s>\xFF\xFE</s>"},
        {"<Q/>", "<s>\xED\xA0\x80</s>"},
    };
    for (const auto& [document, settings] : kCases)
    {
        const DebugOutputCapture reports;
        QueueBag bag(document);
        bag.queue.SetNoravDeviceSettings(settings);
        EXPECT_EQ(bag.Get(kDocument), CXString(document));
        EXPECT_TRUE(reports.Contains("while parsing DCAP for installable options"));
    }
}

TEST(QueueProperties, TheReportOfABrokenDocumentQuotesNoneOfIt)
{
    // Parser messages tend to name the entity or tag they stumbled over, which here would be a
    // word from the document.
    for (const char* document : {"<Q><Community>a&swordfish;</Community></Q>", "<Q><A><![CDATA[swordfish and more",
                                 "<Q><Community>a<swordfish</Community></Q>"})
    {
        const DebugOutputCapture reports;
        EXPECT_EQ(Ask(QueueBag(document), &Access::GetNoravQueuePrePostConfiguration), "");
        EXPECT_TRUE(reports.Contains("while parsing the Queue Property Bag"));
        EXPECT_FALSE(reports.Contains("swordfish"));
    }
}

TEST(PipelineConfiguration, TheQueueBagOfAPipelineYieldsTheEnforcedJobType)
{
    using namespace DataModelIds;
    const auto properties = PlatformHost::CreatePipelinePropertyBag();
    const auto set = [&](const wchar_t* name, const CComVariant& value) {
        // Deleting first lets the same name be set repeatedly; its result is ignored because the
        // first time there is nothing to delete. The ASSERT leaves just this lambda, not the test.
        properties->DeleteProperty(name);
        ASSERT_EQ(properties->AddProperty(name, &value), S_OK);
    };
    const auto jobType = [&] {
        tagValueEnum imposed{};
        return NativeXmlConfigurationFilterUtilities::CreateNativeXmlConfigurationFeatureSetFromPipelineProperties(
                   *properties, L"Office")
            .GetNewJobTypeValueByEnforcingXmlConfig({VAL_JOB_TYPE_NORMAL_PRINT, VAL_JOB_TYPE_SECURE_PRINT},
                                                    VAL_JOB_TYPE_NORMAL_PRINT, imposed);
    };

    EXPECT_EQ(jobType(), VAL_JOB_TYPE_NORMAL_PRINT);
    set(L"QueuePropertyBag", CComVariant(L"not an object"));
    // Neither a string nor an object of another kind may break the pipeline: both count as a queue
    // without a configuration.
    EXPECT_EQ(jobType(), VAL_JOB_TYPE_NORMAL_PRINT);
    set(L"QueuePropertyBag", CComVariant(PlatformHost::CreatePipelinePropertyBag().p));
    EXPECT_EQ(jobType(), VAL_JOB_TYPE_NORMAL_PRINT);

    set(L"QueuePropertyBag",
        CComVariant(QueueBag(QueueConfiguring(Configured("JobType", "SecurePrintJobType"))).bag.p));
    // The variant holds its own reference to the bag, which therefore outlives the temporary
    // QueueBag.
    EXPECT_EQ(jobType(), VAL_JOB_TYPE_SECURE_PRINT);
    set(L"DriverPropertyBag", CComVariant(PlatformHost::CreatePrinterPropertyBag().p));
    EXPECT_EQ(jobType(), VAL_JOB_TYPE_SECURE_PRINT);
}

} // namespace
