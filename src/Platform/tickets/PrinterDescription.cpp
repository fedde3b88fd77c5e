/*
 * Keeps a printer's capabilities in two forms: as items, against which tickets are merged and
 * validated, and as XML, which callers get back with the imageable area adjusted. The constructor
 * reads both documents once, and the const methods work from that state without changing it.
 * CapabilitiesXml validates the ticket over the defaults, then patches a fresh parse of the XML,
 * once for the width and once for the height.
 */
#include "tickets/PrinterDescription.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Platform::Tickets
{
namespace
{

Xml::DocumentPtr ParseCapabilities(std::string_view xml)
{
    return ParseSchemaDocument(xml, "PrintCapabilities", E_PRINTCAPABILITIES_FORMAT);
}

void SetLength(const xmlNode& parent, const Name& property, double microns)
{
    const std::string text = std::to_string(std::lround(std::clamp<double>(microns, 0, INT_MAX)));
    for (xmlNode* child : Xml::ChildElements(*FindElement(parent, Kind::Property, property)))
    {
        if (Xml::IsElement(*child, kFramework, "Value"))
        {
            xmlNodeSetContent(child, Xml::Chars(text));
        }
    }
}

// `side` is "Width" or "Height". Capabilities that lack one of the lengths stay as they are.
void FitImageableSize(const xmlNode& root, const Item& capabilities, const Item& ticket, const std::string& side)
{
    const Name sizeName = Keyword("PageImageableSize");
    const Name areaName = Keyword("ImageableArea");
    const Name lengthName = Keyword("ImageableSize" + side);
    const Name extentName = Keyword("Extent" + side);

    const Item* size = capabilities.Find(Kind::Property, sizeName);
    const Item* area = size ? size->Find(Kind::Property, areaName) : nullptr;
    if (!area)
    {
        return;
    }
    const std::optional<double> length = size->NumberOf(Kind::Property, lengthName);
    const std::optional<double> extent = area->NumberOf(Kind::Property, extentName);
    // For an option that takes parameters, this is the value of the ticket's parameter and not of
    // the score.
    const std::optional<double> media = SelectedNumber(ticket, Keyword("PageMediaSize"), Keyword("MediaSize" + side));
    if (length && extent && media)
    {
        const xmlNode& sizeElement = *FindElement(root, Kind::Property, sizeName);
        SetLength(sizeElement, lengthName, *media);
        // Length minus extent is what the margins take, and it stays the same: a length of 210000
        // with an extent of 200000 leaves 10000, so a media length of 297000 gets an extent of
        // 287000.
        SetLength(*FindElement(sizeElement, Kind::Property, areaName), extentName, *media - (*length - *extent));
    }
}

} // namespace

PrinterDescription::PrinterDescription(std::string_view capabilitiesXml, std::string_view defaultTicketXml)
    : m_capabilitiesXml(capabilitiesXml)
{
    const Xml::DocumentPtr document = ParseCapabilities(capabilitiesXml);
    m_declarations = DeclarationsOf(*document);
    m_capabilities = ReadItems(*document, E_PRINTCAPABILITIES_FORMAT);
    m_defaults = ReadTicket(defaultTicketXml, E_PRINTTICKET_FORMAT);
}

ValidTicket PrinterDescription::Merge(const Item& base, const Item& delta) const
{
    return MergeAndValidate(m_capabilities, m_defaults, base, delta);
}

std::string PrinterDescription::TicketXml(const Item& ticket) const
{
    return WriteTicket(ticket, m_declarations);
}

std::string PrinterDescription::CapabilitiesXml(const Item& ticket) const
{
    // Validated first, so that the area is fitted to a media size that the printer takes and not
    // to whatever the ticket names.
    const Item valid = Merge(m_defaults, ticket).ticket;

    // Parsed anew, since libxml2's copy of a document leaks when memory runs out.
    const Xml::DocumentPtr copy = ParseCapabilities(m_capabilitiesXml);
    const Xml::CallScope scope;
    for (const char* side : {"Width", "Height"})
    {
        FitImageableSize(*xmlDocGetRootElement(copy.get()), m_capabilities, valid, side);
    }
    // SetLength does not look at whether an edit succeeded, so memory is checked once after both
    // sides and before the document is saved.
    scope.CheckMemory();
    return Xml::Save(*copy);
}

} // namespace Platform::Tickets
