// The XML configuration of a print queue (docs/queue-properties.md): the features that an administrator has given a
// default or an enforced setting, in the order of their names, and the rules that they make for a job's type.
// A broken configuration is reported, not thrown: the set keeps the features that were read before the fault.
#pragma once

#include "datamodel/NativeXmlConfigurationFeature.h"

#include <map>

class IQueuePropertyBagAccess;
class SourceDataIntegratorInterfaces;

class NV_FILTER_UTILITIES_API NativeXmlConfigurationFeatureSet
{
public:
    using JobTypes = std::vector<DataModelIds::tagValueEnum>;

    explicit NativeXmlConfigurationFeatureSet(const IQueuePropertyBagAccess& queue);
    // Also hands the configuration's text to the integrator, if it is well-formed XML.
    NativeXmlConfigurationFeatureSet(SourceDataIntegratorInterfaces& integrator, const IQueuePropertyBagAccess& queue);

    std::size_t NumberOfFeatures() const;
    // Throws CPExceptionInvalidArgument for a position past the end.
    const NativeXmlConfigurationFeature& GetFeature(unsigned position) const;
    // Both answer null when the feature is not configured.
    const NativeXmlConfigurationFeature* TryGetFeature(const CPString& name) const;
    const NativeXmlConfigurationFeature* TryGetFeature(DataModelIds::tagFeatureEnum feature) const;

    NativeXmlConfigurationFeatureSet GetDocumentFeatures() const;
    NativeXmlConfigurationFeatureSet GetDeviceFeatures() const;

    bool RemoveIfPresent(DataModelIds::tagFeatureEnum feature);

    // The job type that a job gets, or VAL_JOB_TYPE_NONE when none may be used. `imposed` receives the type that the
    // configuration asks for, even when the answer replaces it; the answer when nobody asked for any; and
    // VAL_UNSPECIFIED when only the caller did. A misspelt setting throws CPExceptionUnknownKeyRequest.
    DataModelIds::tagValueEnum GetNewJobTypeValueByEnforcingXmlConfig(const JobTypes& supported,
                                                                      DataModelIds::tagValueEnum requested,
                                                                      DataModelIds::tagValueEnum& imposed) const;
    bool IsJobTypeValueSupportedByPrinterPriorToConstraints(const JobTypes& supported,
                                                            DataModelIds::tagValueEnum jobType) const;
    bool IsJobTypeValueDisallowedByXmlConfig(DataModelIds::tagValueEnum jobType) const;
    // The most ordinary allowed job type other than the given one, or VAL_JOB_TYPE_NONE.
    DataModelIds::tagValueEnum GetAllowableJobTypeFallbackValue(const JobTypes& supported,
                                                                DataModelIds::tagValueEnum replaced) const;

private:
    friend class NativeXmlConfigurationFilterUtilities; // answers an empty set when there is no queue

    NativeXmlConfigurationFeatureSet() = default;
    NativeXmlConfigurationFeatureSet(SourceDataIntegratorInterfaces* integrator, const IQueuePropertyBagAccess& queue);

    void Parse(const CPString& configuration, SourceDataIntegratorInterfaces* integrator);
    void ReadFeature(const XmlDomNode& element);
    void Add(const NativeXmlConfigurationFeature& feature);
    NativeXmlConfigurationFeatureSet GetFeaturesWithThisMode(NativeXmlConfigFeatureEntry::ModeEnum mode) const;
    bool ShouldPopMessageBoxOnException() const;

    bool IsSecurePrintOnly() const;
    bool IsJobTypeValueAllowed(const JobTypes& supported, DataModelIds::tagValueEnum jobType) const;
    static DataModelIds::tagFeatureEnum
    GetConfigurationFeatureCorrespondingToJobTypeValue(DataModelIds::tagValueEnum jobType);

    std::map<CPString, NativeXmlConfigurationFeature> m_features;
};
