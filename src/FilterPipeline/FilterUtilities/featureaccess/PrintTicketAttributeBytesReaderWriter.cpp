/*
 * Gives access to the attribute bytes of one namespace inside a binary blob, and writes edits back
 * into a print ticket. The blob is handed in or, if empty, fetched from the ticket when the list
 * is first needed. Decode derives from it m_cachedList, which callers edit by reference, and
 * m_persistentAttributes, which keeps the state that a commit puts the list back into.
 */
#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"

#include "printschema/PrintTicketXmlDocument.h"

PrintTicketAttributeBytesReaderWriter::PrintTicketAttributeBytesReaderWriter(
    const IAttributeBytesDebugDisplayHelper& displayHelper)
    : PrintTicketAttributeBytesReaderWriter(nullptr, displayHelper, false)
{}

PrintTicketAttributeBytesReaderWriter::PrintTicketAttributeBytesReaderWriter(
    PrintTicketXmlDocument* ticket, const IAttributeBytesDebugDisplayHelper& displayHelper, bool ownerFlag)
    : m_ticket(ticket), m_ownerFlag(ownerFlag)
{
    displayHelper.Clone(&m_displayHelper);
}

PrintTicketAttributeBytesReaderWriter::PrintTicketAttributeBytesReaderWriter(
    const ByteBuffer& blob, const IAttributeBytesDebugDisplayHelper& displayHelper, bool ownerFlag)
    : PrintTicketAttributeBytesReaderWriter(nullptr, displayHelper, ownerFlag)
{
    m_blob = blob;
    if (!m_blob.empty())
    {
        // Decoding at once makes a damaged blob throw from the constructor instead of at the first
        // access.
        Decode(PersistentAttributes::GetDataModelDocPropNameSpaceId());
    }
}

PrintTicketAttributeBytesReaderWriter::~PrintTicketAttributeBytesReaderWriter() = default;

const AttributeBytesIndexedList& PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef() const
{
    return const_cast<PrintTicketAttributeBytesReaderWriter*>(this)->GetAttributeBytesIndexedListRef();
}

AttributeBytesIndexedList& PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef()
{
    return GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
}

const AttributeBytesIndexedList&
PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId nameSpace) const
{
    return const_cast<PrintTicketAttributeBytesReaderWriter*>(this)->GetAttributeBytesIndexedListRef(nameSpace);
}

AttributeBytesIndexedList&
PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId nameSpace)
{
    // The namespace matters only while nothing is cached. Later calls get the list already
    // decoded, whichever namespace they name, until the cache is cleared.
    if (!m_cachedList)
    {
        Decode(nameSpace);
    }
    return *m_cachedList;
}

void PrintTicketAttributeBytesReaderWriter::Decode(AttributeBytesNameSpacesId nameSpace)
{
    // The list is cached first, so that a damaged blob throws once and reads as empty from then on.
    m_cachedList = std::make_unique<AttributeBytesIndexedList>();
    m_cachedNameSpace = nameSpace;

    // A blob that was handed in takes precedence over the one in the ticket.
    if (m_blob.empty() && m_ticket)
    {
        // A parameter that is absent or is not Base64 leaves the blob empty.
        m_ticket->GetNoravCompleteDocSettingsFromPrintTicket(m_blob);
    }
    if (m_blob.empty())
    {
        return;
    }

    m_persistentAttributes = std::make_unique<PersistentAttributes>(m_blob, false, nullptr);
    AttributeBytesRawList rawList;
    m_persistentAttributes->GetAttributeBytesListForNameSpace(nameSpace, rawList);
    m_cachedList->ImportFromRawList(rawList);
}

void PrintTicketAttributeBytesReaderWriter::Dump(DumpArgs) const {}

void PrintTicketAttributeBytesReaderWriter::SetNoravCompleteDocSettings(const ByteBuffer& blob)
{
    m_blob = blob;
    ClearCachedIndexedList();
}

// Ends the life of the list, so references obtained earlier must not be used after this call.
// Edits that were not committed are lost.
void PrintTicketAttributeBytesReaderWriter::ClearCachedIndexedList()
{
    m_persistentAttributes.reset();
    m_cachedList.reset();
}

HRESULT PrintTicketAttributeBytesReaderWriter::CommitChangesToPrintTicket()
{
    // Null when nothing has been decoded or the blob was empty. The ticket is then left as it is.
    if (!m_persistentAttributes)
    {
        return S_OK;
    }
    if (!m_ticket)
    {
        return E_POINTER;
    }

    AttributeBytesRawList rawList;
    // The list exists whenever m_persistentAttributes does: Decode creates it first, and both are
    // cleared together.
    rawList.ImportFromIndexedList(*m_cachedList);
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(m_cachedNameSpace, rawList);
    m_persistentAttributes->SetAttributeBytesNameSpaces(nameSpaces);
    return m_ticket->AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(
        m_persistentAttributes->GetPersistentAttributesState());
}
