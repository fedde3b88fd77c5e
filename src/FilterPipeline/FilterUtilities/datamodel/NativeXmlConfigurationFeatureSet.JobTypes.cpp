// The rules for a job's type. They heed only a feature's presence and setting, never its behaviour.
#include "datamodel/NativeXmlConfigurationFeatureSet.h"

#include "LowLevelFacilities/FindRow.h"

#include <algorithm>

using namespace DataModelIds;

namespace
{

using JobTypes = NativeXmlConfigurationFeatureSet::JobTypes;

struct GovernedJobType
{
    tagValueEnum value;
    tagFeatureEnum feature;
};

constexpr GovernedJobType kGoverningFeatures[] = {
    {VAL_JOB_TYPE_NORMAL_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_NORMAL_PRINT},
    {VAL_JOB_TYPE_SECURE_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_SECURE_PRINT},
    {VAL_JOB_TYPE_DELAYED_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_DELAYED_PRINT},
    {VAL_JOB_TYPE_FAX_DEPRECATED, FEAT_DEV_CONFIGURE_JOB_TYPE_FAX},
    {VAL_JOB_TYPE_SAVE, FEAT_DEV_CONFIGURE_JOB_TYPE_SAVE},
    {VAL_JOB_TYPE_PRINT_AND_SAVE, FEAT_DEV_CONFIGURE_JOB_TYPE_PRINT_AND_SAVE},
    {VAL_JOB_TYPE_PERSONAL_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_PERSONAL_PRINT},
    {VAL_JOB_TYPE_PERSONAL_SAVED_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_PERSONAL_SAVED_PRINT},
    {VAL_JOB_TYPE_PROOF_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_PROOF_PRINT},
    {VAL_JOB_TYPE_SAVED_PRINT, FEAT_DEV_CONFIGURE_JOB_TYPE_PERSONAL_SAVED_PRINT},
    {VAL_JOB_TYPE_PRINT_WITH, FEAT_DEV_CONFIGURE_JOB_TYPE_PRINT_WITH},
    {VAL_JOB_TYPE_HOLD, FEAT_DEV_CONFIGURE_JOB_TYPE_HOLD},
    {VAL_JOB_TYPE_CREATE_BACKGROUND_FORM, FEAT_DEV_CONFIGURE_JOB_TYPE_CREATE_BACKGROUND_FORM},
    {VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME, FEAT_DEV_CONFIGURE_JOB_TYPE_PROOF_PRINT},
};

// A configuration names the first of each pair, also for a printer that has only the second.
constexpr std::pair<tagValueEnum, tagValueEnum> kVariants[] = {
    {VAL_JOB_TYPE_PROOF_PRINT, VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME},
    {VAL_JOB_TYPE_SAVED_PRINT, VAL_JOB_TYPE_PERSONAL_SAVED_PRINT},
};

// Fax and print-with are missing because no job may have them.
constexpr tagValueEnum kFallbackOrder[] = {
    VAL_JOB_TYPE_NORMAL_PRINT,
    VAL_JOB_TYPE_PERSONAL_PRINT,
    VAL_JOB_TYPE_PROOF_PRINT,
    VAL_JOB_TYPE_HOLD,
    VAL_JOB_TYPE_PERSONAL_SAVED_PRINT,
    VAL_JOB_TYPE_DELAYED_PRINT,
    VAL_JOB_TYPE_SAVED_PRINT,
    VAL_JOB_TYPE_SAVE,
    VAL_JOB_TYPE_PRINT_AND_SAVE,
    VAL_JOB_TYPE_SECURE_PRINT,
    VAL_JOB_TYPE_CREATE_BACKGROUND_FORM,
    VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME,
};

bool Contains(const JobTypes& jobTypes, tagValueEnum jobType)
{
    return std::ranges::find(jobTypes, jobType) != jobTypes.end();
}

tagValueEnum AdjustToPrinter(const JobTypes& supported, tagValueEnum configured)
{
    for (const auto& [jobType, variant] : kVariants)
    {
        if (configured == jobType && !Contains(supported, jobType) && Contains(supported, variant))
        {
            return variant;
        }
    }
    return configured;
}

} // namespace

tagValueEnum NativeXmlConfigurationFeatureSet::GetNewJobTypeValueByEnforcingXmlConfig(const JobTypes& supported,
                                                                                      tagValueEnum requested,
                                                                                      tagValueEnum& imposed) const
{
    imposed = VAL_UNSPECIFIED;
    if (IsSecurePrintOnly())
    {
        imposed = VAL_JOB_TYPE_SECURE_PRINT;
        return imposed;
    }

    tagValueEnum candidate = requested;
    if (const NativeXmlConfigurationFeature* configured = TryGetFeature(FEAT_JOB_TYPE))
    {
        imposed = AdjustToPrinter(supported, configured->GetValueEnum());
        candidate = imposed;
    }
    if (candidate == VAL_UNSPECIFIED)
    {
        imposed = GetAllowableJobTypeFallbackValue(supported, VAL_UNSPECIFIED);
        return imposed;
    }
    return IsJobTypeValueAllowed(supported, candidate) ? candidate
                                                       : GetAllowableJobTypeFallbackValue(supported, candidate);
}

bool NativeXmlConfigurationFeatureSet::IsJobTypeValueSupportedByPrinterPriorToConstraints(const JobTypes& supported,
                                                                                          tagValueEnum jobType) const
{
    return jobType != VAL_JOB_TYPE_PRINT_WITH && Contains(supported, jobType);
}

bool NativeXmlConfigurationFeatureSet::IsJobTypeValueDisallowedByXmlConfig(tagValueEnum jobType) const
{
    const auto* governing = TryGetFeature(GetConfigurationFeatureCorrespondingToJobTypeValue(jobType));
    return governing && governing->GetSyntaxEnum() == NativeXmlConfigFeatureEntry::BOOLEAN &&
           !governing->GetBooleanValue();
}

tagValueEnum NativeXmlConfigurationFeatureSet::GetAllowableJobTypeFallbackValue(const JobTypes& supported,
                                                                                tagValueEnum replaced) const
{
    for (const tagValueEnum candidate : kFallbackOrder)
    {
        if (candidate != replaced && IsJobTypeValueAllowed(supported, candidate))
        {
            return candidate;
        }
    }
    return VAL_JOB_TYPE_NONE;
}

bool NativeXmlConfigurationFeatureSet::IsSecurePrintOnly() const
{
    const NativeXmlConfigurationFeature* feature = TryGetFeature(FEAT_DEV_SECURE_PRINT_ONLY);
    return feature && feature->GetValueEnum() == VAL_SECURE_PRINT_ONLY_ENABLED;
}

bool NativeXmlConfigurationFeatureSet::IsJobTypeValueAllowed(const JobTypes& supported, tagValueEnum jobType) const
{
    return jobType != VAL_JOB_TYPE_FAX_DEPRECATED && !IsJobTypeValueDisallowedByXmlConfig(jobType) &&
           IsJobTypeValueSupportedByPrinterPriorToConstraints(supported, jobType);
}

tagFeatureEnum
NativeXmlConfigurationFeatureSet::GetConfigurationFeatureCorrespondingToJobTypeValue(tagValueEnum jobType)
{
    const GovernedJobType* row = FindRow(kGoverningFeatures, jobType);
    return row ? row->feature : FEAT_NONE;
}
