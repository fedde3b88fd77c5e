// The public document settings of one ticket document, which must outlive the reader.
// The queries and edits are those of the base class; CommitChangesToPrintTicket writes the edits into the ticket.
// Once the settings are parsed, the reader no longer sees what others write there.
#pragma once

#include "featureaccess/NoravPublicDocSettingsDocument.h"

class PrintTicketXmlDocument;

class NV_FILTER_UTILITIES_API PrintTicketNoravPublicDocSettingsReaderWriter : public NoravPublicDocSettingsDocument
{
public:
    explicit PrintTicketNoravPublicDocSettingsReaderWriter(PrintTicketXmlDocument* ticket);

    // Whether the ticket holds a text for the settings now, parsed or not.
    bool HasNoravPublicDocSettings() const;

    // S_FALSE when nothing was parsed; E_FAIL for a document of more than 10240 bytes.
    // After any failure the ticket has the settings that it had, and the reader its edits.
    HRESULT CommitChangesToPrintTicket();

protected:
    void GetJobNoravPublicDocSettingsXml(CPString& xml) const override;
    HRESULT SetJobNoravPublicDocSettingsXml(const CPString& xml) const override;

private:
    PrintTicketXmlDocument* m_ticket;
};
