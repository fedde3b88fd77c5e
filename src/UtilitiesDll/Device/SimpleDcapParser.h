// Answers, by CPSS name, what a device-capabilities document says of a device (docs/device-capabilities.md).
// The constructor reads the whole document; the object never changes afterwards.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"

#include <initializer_list>
#include <optional>
#include <vector>

class XmlDomNode;

class NV_UTILITIES_API SimpleDcapParser
{
public:
    // A device that supports nothing.
    SimpleDcapParser() = default;
    // A blank text describes such a device too; any other text that is not a device-capabilities document throws.
    explicit SimpleDcapParser(const CPString& xml);

    bool IsCpssFeatureSupported(const CXString& feature) const;
    bool IsCpssFeatureSupported(const CXString& collection, const CXString& member) const;
    bool IsCpssFeatureSupported(const CXString& collection, const CXString& innerCollection,
                                const CXString& member) const;
    // Whether every job must carry a value for the feature.
    bool IsCpssFeatureRequired(const CXString& feature) const;
    // Whether the device takes the feature from the job ticket, so that no print instruction is needed for it.
    bool IsCpssFeatureOutputInJtif(const CXString& feature) const;

    // With searchCollections, a name that no top-level feature has is sought among the members of the collections.
    CXString GetFactoryDefaultValueAsString(const CXString& feature, bool& found, bool searchCollections) const;
    // A default that is not a decimal integer counts as not found, and gives 0.
    int GetFactoryDefaultValueAsInteger(const CXString& feature, bool& found, bool searchCollections) const;
    // The keywords of a feature's values, or the names of a collection's members, in the document's order.
    void GetSupportedFeatureOrValuesFromDcap(const CXString& feature, std::vector<CXString>& names,
                                             bool searchCollections) const;

    void GetSupportedInstallableOptionFeaturesFromDcap(std::vector<CXString>& features) const;

private:
    struct Feature
    {
        CXString name;
        bool required = false;
        bool installable = false;
        bool outputInJobTicket = false;
        std::optional<CXString> factoryDefault;
        std::vector<CXString> values;
        std::vector<Feature> members;

        void Read(const XmlDomNode& element);
        const Feature* FindMember(const CXString& memberName, bool searchCollections = false) const;
    };

    bool HasPath(std::initializer_list<const CXString*> names) const;

    Feature m_device; // its members are the top-level features
};
