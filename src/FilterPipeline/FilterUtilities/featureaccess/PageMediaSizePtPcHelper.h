// Converts between a media size's dimensions, in micrometres, and the options of the PageMediaSize feature.
//
// An object keeps the first non-empty list of sizes that it finds, whatever capabilities it is given afterwards: use
// one object for one printer. No CPComException leaves these operations.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "LowLevelFacilities/DumpArgs.h"
#include "Strings/CXString.h"
#include "foundation/Export.h"
#include "kernel/Errors.h"
#include "printschema/PrintSchemaKeywords.h"

#include <vector>

class PrintCapabilitiesXmlDocument;
class PrintTicketXmlDocument;

// A media size that a printer's capabilities offer.
struct PcFormInfo
{
    bool isCustom = false;
    int width = 0;
    int height = 0;
    // The option's name without its prefix.
    CXString keyword;
    PrintSchema::MsPrintTicketNamespacesEnum nameSpace = PrintSchema::KEYWORDS_NAMESPACE;
};

class NV_FILTER_UTILITIES_API PageMediaSizePtPcHelper
{
public:
    PageMediaSizePtPcHelper();
    virtual ~PageMediaSizePtPcHelper();

    // Writes nothing.
    virtual void Dump(DumpArgs args) const;

    // In the document's order, without CustomMediaSize. An error in the document shortens the list.
    std::vector<PcFormInfo> GetSupportedPageMediaSizes(const PrintCapabilitiesXmlDocument& capabilities);

    // Answers S_FALSE, with an empty keyword, when no offered size has exactly these dimensions.
    HRESULT GetPageMediaSizeOptionKeyword(const PrintCapabilitiesXmlDocument& capabilities, int width, int height,
                                          CXString& keyword, PrintSchema::MsPrintTicketNamespacesEnum& nameSpace);

    // Selects the offered size of exactly these dimensions, or else a custom size.
    // After a failure the ticket may be left without any media size.
    HRESULT AddOrReplacePageMediaSize(const PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                      int width, int height);

    static HRESULT DeletePageMediaSizeAndItsParameterInitsIfExist(PrintTicketXmlDocument& ticket);

    // These look among the standard sizes, allowing each side less than 0.1 mm, and never swap the sides.
    static bool IsEnvelopeSize(int width, int height);
    static bool GetValueEnumForPageSizeBasedOnDims(int width, int height, DataModelIds::tagValueEnum& value);

private:
    std::vector<PcFormInfo> m_supportedSizes;
};
