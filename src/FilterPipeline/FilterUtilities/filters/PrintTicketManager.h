// The print tickets of one run of an XPS filter: the user's default ticket, and the merged ticket of the job, of the
// current document and of the current page.
//
// Call Initialize once. Then merge the sequence, and each document followed by its pages, as the parts arrive. A merge
// first empties its own level and those below it, and starts from a base copy of the level above, so that a filter's
// changes to a held ticket never reach the lower levels. One thread uses a manager.
#pragma once

#include "foundation/MsSafeHPTProvider.h"
#include "kernel/Handles.h"
#include "pipeline/XpsParts.h"
#include "printschema/DomDocumentCache.h"
#include "printschema/PrintTicketXmlDocument.h"

#include <array>
#include <map>
#include <memory>

class NativeXmlConfigurationFeatureSet;
class XpsFilterPrintTicket;

enum WHICH_TICKET : int
{
    DEFAULT_TICKET,
    JOB_TICKET,
    DOCUMENT_TICKET,
    PAGE_TICKET,
    JOB_BASE_TICKET,
    DOCUMENT_BASE_TICKET,
};

class NV_FILTER_UTILITIES_API PrintTicketManager
{
public:
    PrintTicketManager();
    // A copy shares the tickets and takes the provider away from its source.
    PrintTicketManager(PrintTicketManager& source);
    PrintTicketManager& operator=(PrintTicketManager& source);
    virtual ~PrintTicketManager();

    HRESULT Initialize(IPrintReadStream* defaultTicket, BSTR printerName, void* userToken);

    // After a failure the level stays empty. Without the level above, or without a provider: E_POINTER.
    HRESULT MergeAndValidatePartPrintTicket(IFixedDocumentSequence* sequence);
    HRESULT MergeAndValidatePartPrintTicket(IFixedDocument* document);
    HRESULT MergeAndValidatePartPrintTicket(IFixedPage* page);

    // The same merges; then, if `enforce`, the N-up, job identification and sides that the queue's configuration
    // imposes. A configured setting that the data model does not know throws CPExceptionUnknownKeyRequest.
    HRESULT MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
        IFixedDocumentSequence* sequence, const NativeXmlConfigurationFeatureSet* const& configuration, bool enforce);
    HRESULT MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
        IFixedDocument* document, const NativeXmlConfigurationFeatureSet* const& configuration, bool enforce);
    HRESULT MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(
        IFixedPage* page, const NativeXmlConfigurationFeatureSet* const& configuration, bool enforce);

    // Gives the view its own copies of the held tickets. E_PENDING while that scope has no merged ticket.
    HRESULT GetSnapshotOfCurrentMergedPartPrintTicket(EPrintTicketScope scope, XpsFilterPrintTicket& view);

    // Documents for the caller to keep. The ticket may be null; the size is in micrometres.
    HRESULT GetCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities);
    HRESULT GetCapabilitiesUsingSpecifiedMediaSize(int width, int height, IXMLDOMDocument2** capabilities);
    // The default ticket's root, with its namespace declarations and no children.
    HRESULT CreateNewEmptyTempPrintTicket(IXMLDOMDocument2** ticket);

    // The part's own ticket, not merged; empty if it has none or it cannot be read.
    std::unique_ptr<PrintTicketXmlDocument> GetCopyOfCurrentPrintTicketFromPart(IFixedDocumentSequence* sequence);
    std::unique_ptr<PrintTicketXmlDocument> GetCopyOfCurrentPrintTicketFromPart(IFixedDocument* document);
    std::unique_ptr<PrintTicketXmlDocument> GetCopyOfCurrentPrintTicketFromPart(IFixedPage* page);

    // E_FAIL unless the job has both a name and a user.
    HRESULT GetJobNameUserNameAndDomainName(DWORD jobId, void* printer, CXString& jobName, CXString& userName,
                                            CXString& domainName);

    // The ticket parts that editors have written, by URI. The first one under a URI stays. The pointer is borrowed.
    HRESULT AddUpdatedPrintTicketToMap(IPartPrintTicket* ticket);
    HRESULT GetUpdatedPrintTicketFromMap(const CXString& uri, IPartPrintTicket** ticket);

    void ClearPerJobInMemoryDomDocumentCaches();

    // Borrowed; null when absent.
    IXMLDOMDocument2* GetPtrToDefaultPrintTicketForReading() const { return m_tickets[DEFAULT_TICKET]; }
    IXMLDOMDocument2* GetPtrToJobPrintTicketForReading() const { return m_tickets[JOB_TICKET]; }
    IXMLDOMDocument2* GetPtrToDocPrintTicketForReading() const { return m_tickets[DOCUMENT_TICKET]; }
    IXMLDOMDocument2* GetPtrToPagePrintTicketForReading() const { return m_tickets[PAGE_TICKET]; }

    // Whether a level's ticket was changed after its merge.
    bool GetJobPtChangedFlag() const { return m_changed[kPTJobScope]; }
    bool GetDocPtChangedFlag() const { return m_changed[kPTDocumentScope]; }
    bool GetPagePtChangedFlag() const { return m_changed[kPTPageScope]; }
    void SetJobPtChangedFlag(bool changed) { m_changed[kPTJobScope] = changed; }
    void SetDocPtChangedFlag(bool changed) { m_changed[kPTDocumentScope] = changed; }
    void SetPagePtChangedFlag(bool changed) { m_changed[kPTPageScope] = changed; }

    CXString GetPrinterName() const { return m_printerName; }
    void* GetUserToken() const { return m_userToken; }

private:
    friend class PrintTicketEditor;

    CComPtr<IXMLDOMDocument2>& TicketOf(EPrintTicketScope scope);
    void EmptyLevels(EPrintTicketScope highest);
    void HoldLevel(WHICH_TICKET ticket, WHICH_TICKET baseCopy, IStream* merged);
    void MergeJob(IFixedDocumentSequence* sequence);
    void MergeDocument(IFixedDocument* document);
    void MergePage(IFixedPage* page);
    void CachePageTicket(const CXString& uri, IXMLDOMDocument2* ticket, ULONGLONG size);
    void ClearPageTicketCache();
    CComPtr<IStream> MergeAndValidatePrintTicket_Cached_throws(const CComPtr<IStream>& base,
                                                               const CComPtr<IPartPrintTicket>& delta,
                                                               EPrintTicketScope scope);
    static CXString GenerateCacheKeyFromPrintTicket(IXMLDOMDocument2* ticket);
    HRESULT SanitizePrintTicketForXmlConfig(WHICH_TICKET which,
                                            const NativeXmlConfigurationFeatureSet* const& configuration, bool enforce);

    void* m_userToken = INVALID_HANDLE_VALUE;
    CXString m_printerName;
    std::map<CXString, CComPtr<IPartPrintTicket>> m_updatedTickets;
    std::unique_ptr<MsSafeHPTProvider> m_provider;
    std::array<CComPtr<IXMLDOMDocument2>, DOCUMENT_BASE_TICKET + 1> m_tickets;
    std::array<bool, kPTJobScope + 1> m_changed{};
    DomDocumentCache m_pageTicketCache;
    ULONGLONG m_cachedPageTicketBytes = 0;
    DomDocumentCache m_capabilitiesCache;
};
