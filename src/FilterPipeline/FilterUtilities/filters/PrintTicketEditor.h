// Changes the print ticket of one part: the changed ticket becomes a new part of the filter's output.
// The manager must outlive the editor, and the document that the editor hands out is its own.
//
//     PrintTicketEditor editor(consumer, page, pageNumber, manager);
//     if (editor.HasPrintTicketAlreadyBeenUpdatedForThisUri())
//     {
//         // The page shares its ticket with one that was edited, and now shares the replacement.
//         return editor.TryToSynchAndCommitThisPrintTicketWithMatchFromMap();
//     }
//     PrintTicketXmlDocument* ticket = nullptr;
//     RETURN_IF_FAILED(editor.DoesPartHaveExistingPrintTicket()
//                          ? editor.TryToGetPrintTicketXmlDocumentToEdit(&ticket)
//                          : editor.GetPointerToNewEmptyPrintTicketXmlDocument(&ticket));
//     ...
//     return editor.CommitPrintTicketChangesToDocumentPart();
#pragma once

#include "LowLevelFacilities/DumpArgs.h"
#include "filters/PrintTicketManager.h"

class NV_FILTER_UTILITIES_API PrintTicketEditor
{
public:
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocumentSequence* sequence, PrintTicketManager* manager);
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocument* document, ULONG documentNumber,
                      PrintTicketManager* manager);
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedPage* page, ULONG pageNumber, PrintTicketManager* manager);
    // The replacement gets the given URI instead of one derived from the old ticket's.
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedPage* page, ULONG pageNumber, PrintTicketManager* manager,
                      const CXString& ticketUri, bool callerFlag);
    PrintTicketEditor(const PrintTicketEditor&) = delete;
    PrintTicketEditor& operator=(const PrintTicketEditor&) = delete;
    virtual ~PrintTicketEditor();

    // Writes nothing.
    virtual void Dump(DumpArgs args) const;

    bool DoesPartHaveExistingPrintTicket() const { return m_existingTicket != nullptr; }

    // The ticket's URI with "_p", "_d" or "_j" before its extension, so that levels that share a ticket part get
    // separate replacements.
    HRESULT GetUriWithScopeSuffixAdded(IPartPrintTicket* ticket, CXString& uri, bool addUniqueTail) const;

    bool HasPrintTicketAlreadyBeenUpdatedForThisUri() const;
    // S_FALSE when there is no replacement yet. A sequence shares its ticket with no other: E_INVALIDARG.
    HRESULT TryToSynchAndCommitThisPrintTicketWithMatchFromMap();

    // A copy of the part's ticket. S_FALSE when it has none, or that was replaced already.
    HRESULT TryToGetPrintTicketXmlDocumentToEdit(PrintTicketXmlDocument** ticket);
    // E_FAIL when the part has a ticket.
    HRESULT GetPointerToNewEmptyPrintTicketXmlDocument(PrintTicketXmlDocument** ticket);

    // Writes the document, and makes it the ticket of the part and the manager's ticket of that level.
    // When it cannot be written whole, both stay as they were and every further commit answers E_FAIL.
    HRESULT CommitPrintTicketChangesToDocumentPart();

protected:
    bool GetCallerFlag() const { return m_callerFlag; }

private:
    PrintTicketEditor(EPrintTicketScope scope, IXpsDocumentConsumer* consumer, ULONG number,
                      PrintTicketManager* manager);

    void DeriveTicketUri();
    IPartPrintTicket* FindReplacement() const;
    CXString NameNewTicket() const;
    HRESULT HandOut(PrintTicketXmlDocument** ticket, const CXString& uri);
    CComPtr<IXMLDOMDocument2> LoadDocumentToEdit() const;
    HRESULT WriteNewTicket();
    HRESULT SetTicketOfPart(IPartPrintTicket* ticket);

    EPrintTicketScope m_scope;
    CComPtr<IFixedDocumentSequence> m_sequence;
    CComPtr<IFixedDocument> m_document;
    CComPtr<IFixedPage> m_page;
    PrintTicketManager* m_manager;
    ULONG m_number; // of the document or the page
    CComPtr<IXpsDocumentConsumer> m_consumer;
    CXString m_ticketUri;
    CComPtr<IPartPrintTicket> m_existingTicket;
    CComPtr<IPartPrintTicket> m_newTicket;
    CComPtr<IPrintWriteStream> m_writeStream;
    std::unique_ptr<PrintTicketXmlDocument> m_edited;
    bool m_callerFlag = false; // means nothing to the editor itself
};
