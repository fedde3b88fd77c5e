/*
 * Sets up the manager and hands out what it holds: views of the merged tickets, empty tickets to
 * fill, copies of a part's ticket, and the names belonging to a print job. Initialize must succeed
 * first, because the default ticket it loads is the root of every merge and the provider it
 * creates does the merging. A map by URI records the replacements of tickets that were edited, so
 * that parts sharing a ticket can share its replacement. Assigning a manager moves the provider
 * out of the source.
 */
#include "filters/PrintTicketManager.h"

#include "LowLevelFacilities/Throw.h"
#include "System/PrintJob.h"
#include "System/User.h"
#include "Windows/SetThreadTokenWrapper.h"
#include "filters/MsOMConvertor.h"
#include "filters/XpsFilterPrintTicket.h"
#include "printschema/DomNodes.h"

namespace
{

template <typename Part>
std::unique_ptr<PrintTicketXmlDocument> CopyTicketOf(Part* part)
{
    THROW_HR_IF(E_POINTER, !part);
    CComPtr<IPartPrintTicket> ticket;
    // Any failure counts as having no ticket, unlike in the merge. A null part throws, which the
    // public overloads also turn into null, so their callers cannot tell the cases apart.
    if (FAILED(part->GetPrintTicket(&ticket)))
    {
        return nullptr;
    }
    return std::make_unique<PrintTicketXmlDocument>(GetIStreamFromPart(ticket).p);
}

} // namespace

PrintTicketManager::PrintTicketManager() = default;

PrintTicketManager::PrintTicketManager(PrintTicketManager& source)
{
    *this = source;
}

PrintTicketManager& PrintTicketManager::operator=(PrintTicketManager& source)
{
    m_userToken = source.m_userToken;
    m_printerName = source.m_printerName;
    m_updatedTickets = source.m_updatedTickets;
    // Copies pointers, not documents: both managers then refer to the same DOM documents, and an
    // edit in place shows in both until one of them merges anew.
    m_tickets = source.m_tickets;
    m_changed = source.m_changed;
    m_pageTicketCache = source.m_pageTicketCache;
    m_cachedPageTicketBytes = source.m_cachedPageTicketBytes;
    m_capabilitiesCache = source.m_capabilitiesCache;
    // The provider has one owner. Afterwards the source answers E_POINTER to GetCapabilities and
    // can no longer merge a part's ticket, which is why the source is not const here or in the
    // copy constructor.
    m_provider.reset(source.m_provider.release());
    return *this;
}

PrintTicketManager::~PrintTicketManager() = default;

HRESULT PrintTicketManager::Initialize(IPrintReadStream* defaultTicket, BSTR printerName, void* userToken)
{
    RETURN_HR_IF(E_POINTER, !defaultTicket);
    RETURN_HR_IF(E_INVALIDARG, IsEmpty(printerName));

    HRESULT hr = S_OK;
    try
    {
        m_printerName = printerName;
        m_userToken = userToken;
        m_provider = std::make_unique<MsSafeHPTProvider>(printerName, userToken);
        const CComPtr<IStream> stream = CreateIStreamFromIPrintReadStream(defaultTicket);
        hr = CreateIXMLDOMDocumentFromIStream(stream, &m_tickets[DEFAULT_TICKET]);
    }
    CATCH_VARIOUS(hr)
    return hr;
}

CComPtr<IXMLDOMDocument2>& PrintTicketManager::TicketOf(EPrintTicketScope scope)
{
    // Every scope but page and document ends at the job ticket, so a scope from outside has to be
    // checked first, as the snapshot below does.
    return m_tickets[scope == kPTPageScope ? PAGE_TICKET : scope == kPTDocumentScope ? DOCUMENT_TICKET : JOB_TICKET];
}

HRESULT PrintTicketManager::GetSnapshotOfCurrentMergedPartPrintTicket(EPrintTicketScope scope,
                                                                      XpsFilterPrintTicket& view)
{
    RETURN_HR_IF(E_INVALIDARG, scope < kPTPageScope || scope > kPTJobScope);
    // The level was not merged yet, or a later merge of a higher level has emptied it.
    RETURN_HR_IF(E_PENDING, !TicketOf(scope));

    view.Initialize(scope, m_tickets[DEFAULT_TICKET], m_tickets[JOB_TICKET], m_tickets[DOCUMENT_TICKET],
                    m_tickets[PAGE_TICKET], m_printerName, m_userToken);
    return S_OK;
}

HRESULT PrintTicketManager::CreateNewEmptyTempPrintTicket(IXMLDOMDocument2** ticket)
try
{
    RETURN_HR_IF(E_POINTER, !ticket || !m_tickets[DEFAULT_TICKET]);
    *ticket = nullptr;

    CComPtr<IXMLDOMDocument2> copy;
    CComPtr<IXMLDOMElement> root;
    // A copy keeps the root element with its attributes, among them the namespace declarations
    // that features added later rely on. Only the children are removed: a root with three features
    // comes out with none.
    RETURN_IF_FAILED(CreateCopyOfIXMLDOMDocument(m_tickets[DEFAULT_TICKET], &copy));
    RETURN_IF_FAILED(copy->get_documentElement(&root));
    for (const CComPtr<IXMLDOMNode>& child : DomNodes::ChildNodes(root))
    {
        RETURN_IF_FAILED(root->removeChild(child, nullptr));
    }
    return copy.CopyTo(ticket);
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

std::unique_ptr<PrintTicketXmlDocument>
PrintTicketManager::GetCopyOfCurrentPrintTicketFromPart(IFixedDocumentSequence* sequence)
{
    try
    {
        return CopyTicketOf(sequence);
    }
    CATCH_VARIOUS()
    return nullptr;
}

std::unique_ptr<PrintTicketXmlDocument>
PrintTicketManager::GetCopyOfCurrentPrintTicketFromPart(IFixedDocument* document)
{
    try
    {
        return CopyTicketOf(document);
    }
    CATCH_VARIOUS()
    return nullptr;
}

std::unique_ptr<PrintTicketXmlDocument> PrintTicketManager::GetCopyOfCurrentPrintTicketFromPart(IFixedPage* page)
{
    try
    {
        return CopyTicketOf(page);
    }
    CATCH_VARIOUS()
    return nullptr;
}

HRESULT PrintTicketManager::GetJobNameUserNameAndDomainName(DWORD jobId, void* printer, CXString& jobName,
                                                            CXString& userName, CXString& domainName)
try
{
    // Emptied first, so that a failure does not leave names from an earlier call.
    jobName.Empty();
    userName.Empty();
    domainName.Empty();

    // The thread acts under the user's token until the function ends. As job is declared later, it
    // is also destroyed while the token is still in place.
    const SetThreadTokenWrapper asUser(m_userToken);
    User::GetCurrentUsersDomain(domainName);

    PrintJob job;
    if (const JOB_INFO_1W* info = job.GetJobInfo(printer, jobId, 1, false))
    {
        jobName = info->pDocument;
        userName = info->pUserName;
    }
    // A missing domain is no failure. When just one of the two names is missing, the other is
    // still handed out along with E_FAIL.
    return jobName.IsEmpty() || userName.IsEmpty() ? E_FAIL : S_OK;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

HRESULT PrintTicketManager::AddUpdatedPrintTicketToMap(IPartPrintTicket* ticket)
{
    RETURN_HR_IF(E_POINTER, !ticket);
    CComBSTR uri;
    const HRESULT hr = ticket->GetUri(&uri);
    // The first replacement of a URI stays: try_emplace ignores a second one, and the result still
    // tells only how GetUri went.
    m_updatedTickets.try_emplace(SUCCEEDED(hr) ? CXString(uri) : CXString(), ticket);
    return hr;
}

HRESULT PrintTicketManager::GetUpdatedPrintTicketFromMap(const CXString& uri, IPartPrintTicket** ticket)
{
    RETURN_HR_IF(E_POINTER, !ticket);
    const auto entry = m_updatedTickets.find(uri);
    *ticket = entry == m_updatedTickets.end() ? nullptr : entry->second.p;
    // The pointer is the map's own, with no reference added, so the caller must not release it.
    // S_FALSE passes a SUCCEEDED test, so a caller has to look at the pointer or compare with
    // S_OK.
    return *ticket ? S_OK : S_FALSE;
}

void PrintTicketManager::ClearPerJobInMemoryDomDocumentCaches()
{
    // The merged tickets and the map of replacements are not touched here.
    ClearPageTicketCache();
    m_capabilitiesCache.ClearCache();
}
