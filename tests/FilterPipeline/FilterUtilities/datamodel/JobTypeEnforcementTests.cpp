/*
 * Tests how a job type is settled from three inputs: the queue's XML configuration, the types the
 * printer supports and the type requested. Configuration text is parsed into a feature set, which
 * is then asked for the type to use. The first test covers the whole decision, and the later ones
 * take up its parts: faulty settings, the switches that rule types out, and the order in which a
 * substitute is chosen.
 */
#include "LowLevelFacilities/CPException.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace DataModelIds;

namespace
{

using JobTypes = NativeXmlConfigurationFeatureSet::JobTypes;

constexpr tagValueEnum kUnspecified = VAL_UNSPECIFIED;
constexpr tagValueEnum kNormal = VAL_JOB_TYPE_NORMAL_PRINT;
constexpr tagValueEnum kSecure = VAL_JOB_TYPE_SECURE_PRINT;
constexpr tagValueEnum kHold = VAL_JOB_TYPE_HOLD;
constexpr tagValueEnum kFax = VAL_JOB_TYPE_FAX_DEPRECATED;
constexpr tagValueEnum kPrintWith = VAL_JOB_TYPE_PRINT_WITH;
constexpr tagValueEnum kProof = VAL_JOB_TYPE_PROOF_PRINT;
constexpr tagValueEnum kNamedProof = VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME;
constexpr tagValueEnum kSaved = VAL_JOB_TYPE_SAVED_PRINT;
constexpr tagValueEnum kPersonalSaved = VAL_JOB_TYPE_PERSONAL_SAVED_PRINT;
constexpr tagValueEnum kNone = VAL_JOB_TYPE_NONE;

NativeXmlConfigurationFeatureSet Parse(const std::string& features)
{
    return NativeXmlConfigurationFeatureSet(QueueBag(QueueConfiguring(features)).queue);
}

JobTypes AllNumbers()
{
    JobTypes all;
    for (int number = 7889; number <= 7906; ++number)
    {
        all.push_back(tagValueEnum(number));
    }
    return all;
}

TEST(JobTypeEnforcement, DecidesFromConfigurationPrinterAndRequest)
{
    const std::string setSecure = Configured("JobType", "SecurePrintJobType", "Default");
    const std::string setProof = Configured("JobType", "ProofPrintJobType");
    const std::string noSecure = Configured("SecurePrintJobType", "false");
    // Without a JobType setting, a request stands if the type is supported and allowed; otherwise
    // a substitute is answered, so kHold becomes kNormal if only kNormal is supported. Such a
    // replacement leaves imposed at kUnspecified; it names a type when the configuration sets one
    // or nothing was requested. With ProofPrintJobType set but only kNormal supported, the answer
    // is kNormal while imposed is still kProof. An enabled SecurePrintOnly outranks the JobType
    // setting and the secure print switch, giving kSecure even if the printer doesn't list it.
    const struct
    {
        std::string configuration;
        JobTypes supported;
        tagValueEnum requested;
        tagValueEnum answer;
        tagValueEnum imposed;
    } kCases[] = {
        {"", {kNormal, kHold}, kHold, kHold, kUnspecified},
        {"", {kNormal}, kHold, kNormal, kUnspecified},
        {"", {kSecure, kHold}, kUnspecified, kHold, kHold},
        {"", {kFax, kNormal}, kFax, kNormal, kUnspecified},
        {"", {kPrintWith, kFax}, kPrintWith, kNone, kUnspecified},
        {"", {}, kUnspecified, kNone, kNone},
        {"", {kNormal, kNamedProof}, kProof, kNormal, kUnspecified},
        {noSecure, {kSecure, kHold}, kSecure, kHold, kUnspecified},
        {Configured("SecurePrintOnly", "Enabled") + noSecure + setProof, {kProof}, kProof, kSecure, kSecure},
        {Configured("SecurePrintOnly", "Disabled"), {kNormal, kSecure}, kNormal, kNormal, kUnspecified},
        {setSecure, {kNormal, kSecure}, kNormal, kSecure, kSecure},
        {setSecure + noSecure, {kNormal, kSecure, kHold}, kHold, kNormal, kSecure},
        {setProof, {kNamedProof, kProof}, kNormal, kProof, kProof},
        {setProof, {kNormal, kNamedProof}, kNormal, kNamedProof, kNamedProof},
        {setProof, {kNormal}, kNormal, kNormal, kProof},
        {Configured("JobType", "SavedJobType"), {kNormal, kPersonalSaved}, kNormal, kPersonalSaved, kPersonalSaved},
    };
    for (const auto& test : kCases)
    {
        SCOPED_TRACE(&test - kCases);
        // No row expects kSaved, so a call that leaves the output untouched fails.
        tagValueEnum imposed = kSaved;
        EXPECT_EQ(
            Parse(test.configuration).GetNewJobTypeValueByEnforcingXmlConfig(test.supported, test.requested, imposed),
            test.answer);
        EXPECT_EQ(imposed, test.imposed);
    }
}

TEST(JobTypeEnforcement, AMisspeltSettingIsNotIgnored)
{
    tagValueEnum imposed{};
    for (const char* feature : {"JobType", "SecurePrintOnly"})
    {
        EXPECT_THROW(
            Parse(Configured(feature, "Enabeld")).GetNewJobTypeValueByEnforcingXmlConfig({kNormal}, kNormal, imposed),
            CPExceptionUnknownKeyRequest);
    }
}

TEST(JobTypeEnforcement, EachSwitchDisallowsExactlyItsJobTypes)
{
    // Pairs each switch with the numbers that become disallowed when it is off. 7889, 7892, 7904
    // and 7906 are in no list, so the full comparison also shows that none of these switches
    // touches them.
    const std::pair<const char*, std::vector<int>> kSwitches[] = {
        {"NormalPrintJobType", {7890}},   {"SecurePrintJobType", {7891}}, {"DelayedPrintJobType", {7893}},
        {"FaxJobType", {7894}},           {"SaveJobType", {7895}},        {"PrintAndSaveJobType", {7896}},
        {"PersonalPrintJobType", {7897}}, {"SavedJobType", {7898, 7900}}, {"ProofPrintJobType", {7899, 7905}},
        {"PrintWithJobType", {7901}},     {"HoldJobType", {7902}},        {"CreateBackgroundFormJobType", {7903}},
        {"SaveJobTypeSaveAndPrint", {}},
    };
    const auto disallowedBy = [](const std::string& configuration) {
        const auto set = Parse(configuration);
        std::vector<int> disallowed;
        std::ranges::copy_if(AllNumbers(), std::back_inserter(disallowed),
                             [&set](tagValueEnum type) { return set.IsJobTypeValueDisallowedByXmlConfig(type); });
        return disallowed;
    };
    for (const auto& [name, governed] : kSwitches)
    {
        // The word yes doesn't count as true, so it turns the switch off; On leaves it on.
        EXPECT_EQ(disallowedBy(Configured(name, "yes")), governed) << name;
        EXPECT_TRUE(disallowedBy(Configured(name, "On")).empty()) << name;
    }
}

TEST(JobTypeEnforcement, FallsBackInAFixedOrderAndNeverToTheReplacedType)
{
    const auto set = Parse("");
    JobTypes supported = AllNumbers();
    // Each round removes the type just answered, so the next call reveals the following
    // preference: once 7890 is gone, 7897 is chosen. The order isn't numeric.
    for (const int expected : {7890, 7897, 7899, 7902, 7898, 7893, 7900, 7895, 7896, 7891, 7903, 7905, 7904})
    {
        EXPECT_EQ(set.GetAllowableJobTypeFallbackValue(supported, kUnspecified), expected);
        std::erase(supported, expected);
    }
    // kNormal would come first, but the type being replaced is skipped.
    EXPECT_EQ(set.GetAllowableJobTypeFallbackValue({kNormal, kSecure}, kNormal), kSecure);

    // kFax passes this check, yet the first test shows a fax request being replaced even when the
    // printer lists it; kPrintWith already fails here.
    EXPECT_TRUE(set.IsJobTypeValueSupportedByPrinterPriorToConstraints({kFax}, kFax));
    EXPECT_FALSE(set.IsJobTypeValueSupportedByPrinterPriorToConstraints({kPrintWith}, kPrintWith));
}

} // namespace
