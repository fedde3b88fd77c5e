#include "datamodel/NativeXmlConfigurationFeatureSet.h"

#include "Device/IQueuePropertyBagAccess.h"
#include "Device/SourceDataIntegratorInterfaces.h"
#include "LowLevelFacilities/DebugUtilities.h"
#include "LowLevelFacilities/Throw.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Xml/NoravXmlParser.h"
#include "datamodel/FilterUtilitiesLibraryHost.h"

NativeXmlConfigurationFeatureSet::NativeXmlConfigurationFeatureSet(const IQueuePropertyBagAccess& queue)
    : NativeXmlConfigurationFeatureSet(nullptr, queue)
{}

NativeXmlConfigurationFeatureSet::NativeXmlConfigurationFeatureSet(SourceDataIntegratorInterfaces& integrator,
                                                                   const IQueuePropertyBagAccess& queue)
    : NativeXmlConfigurationFeatureSet(&integrator, queue)
{}

NativeXmlConfigurationFeatureSet::NativeXmlConfigurationFeatureSet(SourceDataIntegratorInterfaces* integrator,
                                                                   const IQueuePropertyBagAccess& queue)
{
    constexpr const char* kCaption = "Error Parsing XML Configuration Data";

    CPString configuration;
    queue.GetNoravQueuePrePostConfiguration(configuration);
    if (configuration.isEmpty())
    {
        return;
    }

    try
    {
        Parse(configuration, integrator);
    }
    catch (const CPExceptionXMLConfigurationFileParseFailed& failure)
    {
        DebugUtilities::reportErrorForLowLevelUtilities(failure.getExceptionMessage(), kCaption);
    }
    catch (...)
    {
        DebugUtilities::reportErrorForLowLevelUtilities("Unknown exception occurred", kCaption);
    }
}

std::size_t NativeXmlConfigurationFeatureSet::NumberOfFeatures() const
{
    return m_features.size();
}

const NativeXmlConfigurationFeature& NativeXmlConfigurationFeatureSet::GetFeature(unsigned position) const
{
    if (position >= m_features.size())
    {
        THROW_CP(CPExceptionInvalidArgument, "The XML configuration has no feature at position %u.", position);
    }
    return std::next(m_features.begin(), position)->second;
}

const NativeXmlConfigurationFeature* NativeXmlConfigurationFeatureSet::TryGetFeature(const CPString& name) const
{
    const auto entry = m_features.find(name);
    return entry == m_features.end() ? nullptr : &entry->second;
}

const NativeXmlConfigurationFeature*
NativeXmlConfigurationFeatureSet::TryGetFeature(DataModelIds::tagFeatureEnum feature) const
{
    for (const auto& [name, configured] : m_features)
    {
        if (configured.GetFeatureEnum() == feature)
        {
            return &configured;
        }
    }
    return nullptr;
}

NativeXmlConfigurationFeatureSet NativeXmlConfigurationFeatureSet::GetDocumentFeatures() const
{
    return GetFeaturesWithThisMode(NativeXmlConfigFeatureEntry::DOCUMENT);
}

NativeXmlConfigurationFeatureSet NativeXmlConfigurationFeatureSet::GetDeviceFeatures() const
{
    return GetFeaturesWithThisMode(NativeXmlConfigFeatureEntry::DEVICE);
}

bool NativeXmlConfigurationFeatureSet::RemoveIfPresent(DataModelIds::tagFeatureEnum feature)
{
    return std::erase_if(m_features,
                         [feature](const auto& entry) { return entry.second.GetFeatureEnum() == feature; }) > 0;
}

void NativeXmlConfigurationFeatureSet::Parse(const CPString& configuration, SourceDataIntegratorInterfaces* integrator)
{
    const auto parser = UtilitiesLibraryHost::CreateMicrosoftXmlParser(L"", false);
    parser->parse(configuration);
    if (integrator)
    {
        integrator->AddSourceDocument("Input_XML_Configuration.xml", configuration);
    }

    for (const XmlDomNode& child : parser->getDocument().GetRootElement().GetChildElements())
    {
        if (!NativeXmlConfigurationFeature::IsLabelElement(child))
        {
            ReadFeature(child);
        }
    }
}

void NativeXmlConfigurationFeatureSet::ReadFeature(const XmlDomNode& element)
{
    if (element.GetName() != L"Feature")
    {
        THROW_CP(CPExceptionXMLConfigurationFileParseFailed,
                 "Encountered <%s> element when expecting a <Feature> element", element.GetName());
    }
    if (!element.HasAttribute(L"Name"))
    {
        THROW_CP(CPExceptionXMLConfigurationFileParseFailed,
                 "Encountered a <Feature> element without a Name attribute");
    }

    const NativeXmlConfigurationFeature feature(element, CPString(element.GetAttributeValue(L"Name")));
    if (feature.IsSupportedFeature())
    {
        Add(feature);
    }
}

void NativeXmlConfigurationFeatureSet::Add(const NativeXmlConfigurationFeature& feature)
{
    m_features.try_emplace(feature.GetXmlConfigFeature(), feature);
}

NativeXmlConfigurationFeatureSet
NativeXmlConfigurationFeatureSet::GetFeaturesWithThisMode(NativeXmlConfigFeatureEntry::ModeEnum mode) const
{
    NativeXmlConfigurationFeatureSet subset;
    for (const auto& [name, feature] : m_features)
    {
        if (feature.GetModeEnum() == mode)
        {
            subset.Add(feature);
        }
    }
    return subset;
}

bool NativeXmlConfigurationFeatureSet::ShouldPopMessageBoxOnException() const
{
    return FilterUtilitiesLibraryHost::ShouldNativeXmlConfigurationFeatureSetPopMessageBoxOnException();
}
