// Reads and edits the Print Schema settings of one job by their names, without handling XML.
//
// Names and options are Print Schema keywords without a prefix. What a printer offers is answered from its
// capabilities, current values from the job's ticket. No operation reports a failure: what cannot be read is empty, 0
// or false, and what cannot be written is left out.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Numbers/Dimension.h"
#include "Strings/CPString.h"
#include "Strings/CXString.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

class NV_UTILITIES_API IPrintTicketAccess
{
public:
    enum PrintTicketNamespace : std::int32_t
    {
        PTNS_PSK = 0,
        PTNS_PRIVATE = 1,
        PTNS_XSI = 2,
        PTNS_XSD = 3,
        PTNS_PSF = 4,
        PTNS_PSK11 = 6,
        PTNS_NONE = 8,
    };

    enum PrintSchemaConstrainedSettingNativeEnum : std::int32_t
    {
        CONSTRAINED_NONE = 0,
        CONSTRAINED_PRINT_TICKET_SETTINGS = 1,
        CONSTRAINED_ADMIN_SETTINGS = 2,
        CONSTRAINED_DEVICE_SETTINGS = 3,
    };

    // The name, the display name, the namespace of the name and its URI, and what constrains the option.
    using OptionTuple =
        std::tuple<CXString, CXString, PrintTicketNamespace, CXString, PrintSchemaConstrainedSettingNativeEnum>;
    // The same, and then the width and the height.
    using MediaSizeTuple = std::tuple<CXString, CXString, PrintTicketNamespace, CXString,
                                      PrintSchemaConstrainedSettingNativeEnum, std::pair<Dimension, Dimension>>;

    virtual ~IPrintTicketAccess();

    virtual bool IsSupportedPrintTicketFeature(const CXString& name) const = 0;
    virtual void GetFeatureDisplayName(const CXString& name, CXString& displayName) const = 0;
    // The minimum and the maximum of a number, or of the length of a text.
    virtual void GetRangeCapability(const CXString& name, std::pair<int, int>& range) const = 0;
    virtual void GetCapabilitiesOptionFeature(const CXString& name, std::vector<OptionTuple>& options) const = 0;
    virtual void GetCapabilitiesMediaSizeFeature(const CXString& name, std::vector<MediaSizeTuple>& sizes) const = 0;

    // An option without a name, such as an N-up option, is known by the value of its scored property.
    virtual void GetCurrentValueOptionFeature(const CXString& name, CXString& option) const = 0;
    // Here, and only here, the height comes first.
    virtual void GetCurrentValueMediaSizeFeature(const CXString& name, CXString& option, Dimension& height,
                                                 Dimension& width) const = 0;
    virtual int GetCurrentValueIntegerFeature(const CXString& name) const = 0;
    virtual void GetCurrentValueStringFeature(const CXString& name, CXString& value) const = 0;
    virtual void GetCurrentValueJobSimpleSecurePrintPassword(CXString& password) const = 0;
    virtual void GetCurrentValueBase64EncodedCompleteDocSettings(CXString& base64) const = 0;
    virtual void GetJobNoravPublicDocSettingsXml(CPString& xml) const = 0;

    // Setting an empty text removes the parameter.
    virtual void SetJobNoravPublicDocSettingsXml(const CPString& xml) = 0;
    virtual void SetCurrentValueIntegerFeature(const CXString& name, int value) = 0;
    virtual void SetCurrentValueStringFeature(const CXString& name, const CXString& value) = 0;
    virtual void SetCurrentValueOptionFeature(const CXString& name, const CXString& option) = 0;
    // Sets the size, in micrometres; the option counts only when a side is 0.
    virtual void SetCurrentValueMediaSizeFeature(const CXString& name, const CXString& option, int width,
                                                 int height) = 0;
    virtual void SetCurrentValueBase64EncodedCompleteDocSettings(const CXString& base64) = 0;
    virtual void CommitPrintTicketChanges() = 0;
    virtual void RemoveSecurePrintFeature() = 0;

    virtual void GetPrintTicketImplementationNameForDebug(CPString& name) const = 0;
    // The root element, without an XML declaration. An implementation may ignore the wish for indentation.
    virtual void GetPrintTicketAsXmlString(CPString& xml, bool indented) const = 0;
    virtual void GetPrintCapabilitiesAsXmlString(CPString& xml, bool indented) const = 0;

protected:
    IPrintTicketAccess();
    IPrintTicketAccess(const IPrintTicketAccess&) = default;
    IPrintTicketAccess& operator=(const IPrintTicketAccess&) = default;
};
