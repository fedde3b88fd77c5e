// The view of the settings blob that a ticket carries as "JobNoravCompleteDocSettings".
//
// The first request for a list decodes the blob, and throws CPException if it is damaged. That list is then answered
// to every request, whichever namespace it names, until ClearCachedIndexedList or SetNoravCompleteDocSettings.
// Edits of the list reach the ticket with CommitChangesToPrintTicket. The ticket must outlive the view.
#pragma once

#include "AttributeBytes/IAttributeBytesDebugDisplayHelper.h"
#include "AttributeBytes/PersistentAttributes.h"
#include "featureaccess/AttributeBytesReaderWriter.h"
#include "kernel/Errors.h"

#include <memory>

class PrintTicketXmlDocument;

class NV_FILTER_UTILITIES_API PrintTicketAttributeBytesReaderWriter : public AttributeBytesReaderWriter
{
public:
    // Serves a blob that SetNoravCompleteDocSettings gives later.
    explicit PrintTicketAttributeBytesReaderWriter(const IAttributeBytesDebugDisplayHelper& displayHelper);

    PrintTicketAttributeBytesReaderWriter(PrintTicketXmlDocument* ticket,
                                          const IAttributeBytesDebugDisplayHelper& displayHelper, bool ownerFlag);

    // Decodes the document properties of the blob at once.
    PrintTicketAttributeBytesReaderWriter(const ByteBuffer& blob,
                                          const IAttributeBytesDebugDisplayHelper& displayHelper, bool ownerFlag);

    ~PrintTicketAttributeBytesReaderWriter() override;

    // The list of the data model's document properties. The const forms call the others, so a derived view need
    // override only those.
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override;
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override;

    void Dump(DumpArgs args) const override;

    virtual const AttributeBytesIndexedList&
    GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId nameSpace) const;
    virtual AttributeBytesIndexedList& GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId nameSpace);

    // Both drop the list with its edits, and neither touches the ticket.
    void SetNoravCompleteDocSettings(const ByteBuffer& blob);
    void ClearCachedIndexedList();

    // S_OK without writing when no blob was decoded, so a ticket without one never gains one.
    // E_POINTER without a ticket; E_FAIL when the blob has grown beyond what a ticket takes.
    HRESULT CommitChangesToPrintTicket();

protected:
    bool GetOwnerFlag() const { return m_ownerFlag; }

private:
    void Decode(AttributeBytesNameSpacesId nameSpace);

    PrintTicketXmlDocument* m_ticket;
    // Mutable because even a const view decodes on first use.
    mutable std::unique_ptr<AttributeBytesIndexedList> m_cachedList;
    bool m_ownerFlag; // means nothing to the view itself
    mutable ByteBuffer m_blob;
    mutable std::unique_ptr<PersistentAttributes> m_persistentAttributes;
    std::unique_ptr<IAttributeBytesDebugDisplayHelper> m_displayHelper;
    mutable AttributeBytesNameSpacesId m_cachedNameSpace{};
};
