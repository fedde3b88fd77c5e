// What an open provider knows of its printer: the capabilities and the default ticket, read once.
#pragma once

#include "tickets/SchemaXml.h"
#include "tickets/Validation.h"

namespace Platform::Tickets
{

class PrinterDescription
{
public:
    // Fails with E_PRINTCAPABILITIES_FORMAT or E_PRINTTICKET_FORMAT.
    PrinterDescription(std::string_view capabilitiesXml, std::string_view defaultTicketXml);

    const Item& Capabilities() const { return m_capabilities; }
    const Item& Defaults() const { return m_defaults; }

    ValidTicket Merge(const Item& base, const Item& delta) const;

    // With the prefixes of the capabilities, so that a name reads the same in both documents.
    std::string TicketXml(const Item& ticket) const;

    // The printer's own PageImageableSize gives the margins, which are the same on every media size.
    std::string CapabilitiesXml(const Item& ticket) const;

private:
    std::string m_capabilitiesXml;
    std::vector<Declaration> m_declarations;
    Item m_capabilities;
    Item m_defaults;
};

} // namespace Platform::Tickets
