/*
 * Builds the effective ticket of the job, the document and the page by merging each part's own
 * ticket into that of the level above, starting from the default ticket. The job and the document
 * each keep two copies: the level's ticket, and a base copy from which the next level down is
 * merged. Hence the order sequence, document, page, and a new merge of one level empties those
 * below it. Page merges are also kept by the URI of their ticket part. The public overloads turn
 * exceptions into result codes.
 */
#include "filters/PrintTicketManager.h"

#include "LowLevelFacilities/Throw.h"
#include "filters/MsOMConvertor.h"

using namespace PrintSchema;

namespace
{

// Of XML text: over a thousand ordinary tickets, whose documents take about ten times as much memory.
constexpr ULONGLONG kMaxCachedPageTicketBytes = 4 << 20;

// Null for a part that has no ticket. Any other failure to give one throws E_INVALIDARG.
template <typename Part>
CComPtr<IPartPrintTicket> TicketPartOf(Part* part)
{
    THROW_HR_IF(E_POINTER, !part);
    CComPtr<IPartPrintTicket> ticket;
    const HRESULT hr = part->GetPrintTicket(&ticket);
    if (hr == E_ELEMENT_NOT_FOUND)
    {
        return nullptr;
    }
    THROW_HR_IF(E_INVALIDARG, FAILED(hr) || !ticket);
    return ticket;
}

CComPtr<IStream> StreamOf(const CComPtr<IXMLDOMDocument2>& ticket)
{
    CComPtr<IStream> stream;
    THROW_IF_FAILED(ticket.QueryInterface(&stream));
    return stream;
}

ULONGLONG SizeOf(IStream& stream)
{
    // Leaves the stream at its end, so whoever reads it afterwards has to seek back first.
    ULARGE_INTEGER end{};
    THROW_IF_FAILED(stream.Seek({}, STREAM_SEEK_END, &end));
    return end.QuadPart;
}

CComPtr<IXMLDOMDocument2> Load(IStream* stream)
{
    CComPtr<IXMLDOMDocument2> document;
    THROW_IF_FAILED(CreateIXMLDOMDocumentFromIStream(stream, &document));
    return document;
}

bool CarriesPasscode(const CComPtr<IPartPrintTicket>& part)
{
    const PrintTicketXmlDocument ticket(GetIStreamFromPart(part).p);
    try
    {
        CComBSTR option;
        // A feature that is not found comes back as a failed result, which means no passcode.
        // Exceptions other than E_FAIL go on to the caller and fail the job's merge.
        return SUCCEEDED(ticket.GetFeatureOption(ticket.GetKeywordsV11NsPrefix(), JobPasscode::FEATURE, &option));
    }
    catch (const CPComException& failure)
    {
        // An option whose name has no prefix.
        THROW_HR_IF(failure.GetHresult(), failure.GetHresult() != E_FAIL);
        return false;
    }
}

void DeletePasscode(IXMLDOMDocument2* dom)
{
    PrintTicketXmlDocument ticket(dom);
    if (ticket.IsKeywordsV11NsPrefixDefined())
    {
        ticket.DeleteFeatureNodeIfExists(ticket.GetKeywordsV11NsPrefix(), JobPasscode::FEATURE);
    }
}

} // namespace

HRESULT PrintTicketManager::MergeAndValidatePartPrintTicket(IFixedDocumentSequence* sequence)
{
    HRESULT hr = S_OK;
    try
    {
        MergeJob(sequence);
    }
    CATCH_VARIOUS(hr)
    if (FAILED(hr))
    {
        // DeletePasscode can throw after HoldLevel has filled both job tickets, which would leave
        // a passcode in place that should be gone. The other two overloads need no such step,
        // since nothing in them can fail once their level is held.
        EmptyLevels(kPTJobScope);
    }
    return hr;
}

HRESULT PrintTicketManager::MergeAndValidatePartPrintTicket(IFixedDocument* document)
{
    HRESULT hr = S_OK;
    try
    {
        MergeDocument(document);
    }
    CATCH_VARIOUS(hr)
    return hr;
}

HRESULT PrintTicketManager::MergeAndValidatePartPrintTicket(IFixedPage* page)
{
    HRESULT hr = S_OK;
    try
    {
        MergePage(page);
    }
    CATCH_VARIOUS(hr)
    return hr;
}

void PrintTicketManager::EmptyLevels(EPrintTicketScope highest)
{
    // Scopes rise from page to job. With kPTDocumentScope as the highest, the page and document
    // tickets, the document's base copy and the page cache go, while both job tickets stay.
    for (int scope = kPTPageScope; scope <= highest; ++scope)
    {
        TicketOf(EPrintTicketScope(scope)).Release();
        m_changed[size_t(scope)] = false;
    }
    if (highest >= kPTDocumentScope)
    {
        m_tickets[DOCUMENT_BASE_TICKET].Release();
        // Pages that share a ticket part share its merge, but only under the same document ticket.
        ClearPageTicketCache();
    }
    if (highest == kPTJobScope)
    {
        m_tickets[JOB_BASE_TICKET].Release();
    }
}

// Holds both documents or neither.
void PrintTicketManager::HoldLevel(WHICH_TICKET ticket, WHICH_TICKET baseCopy, IStream* merged)
{
    // The first document waits in a local until the second has loaded too, so a throw from either
    // Load leaves m_tickets as it was. They must be two documents, because tickets are edited in
    // place and a change to one would otherwise show in the other.
    CComPtr<IXMLDOMDocument2> first = Load(merged);
    m_tickets[baseCopy] = Load(merged);
    m_tickets[ticket] = std::move(first);
}

void PrintTicketManager::MergeJob(IFixedDocumentSequence* sequence)
{
    EmptyLevels(kPTJobScope);
    const CComPtr<IPartPrintTicket> delta = TicketPartOf(sequence);
    const CComPtr<IStream> base = StreamOf(m_tickets[DEFAULT_TICKET]);
    if (!delta)
    {
        return HoldLevel(JOB_TICKET, JOB_BASE_TICKET, base);
    }

    // Only the part's own ticket can tell this: once merged, a passcode from the default ticket
    // looks the same as one that the job asked for.
    const bool carriesPasscode = CarriesPasscode(delta);
    HoldLevel(JOB_TICKET, JOB_BASE_TICKET, MergeAndValidatePrintTicket_Cached_throws(base, delta, kPTJobScope));

    // The passcode of the user's default ticket must not lock a job that asked for none.
    if (!carriesPasscode)
    {
        DeletePasscode(m_tickets[JOB_TICKET]);
        DeletePasscode(m_tickets[JOB_BASE_TICKET]);
    }
}

void PrintTicketManager::MergeDocument(IFixedDocument* document)
{
    EmptyLevels(kPTDocumentScope);
    const CComPtr<IPartPrintTicket> delta = TicketPartOf(document);
    // Taken from the base copy, so a change made to JOB_TICKET alone does not reach the documents.
    const CComPtr<IStream> base = StreamOf(m_tickets[JOB_BASE_TICKET]);
    HoldLevel(DOCUMENT_TICKET, DOCUMENT_BASE_TICKET,
              delta ? MergeAndValidatePrintTicket_Cached_throws(base, delta, kPTDocumentScope) : base);
}

void PrintTicketManager::MergePage(IFixedPage* page)
{
    EmptyLevels(kPTPageScope);
    const CComPtr<IPartPrintTicket> delta = TicketPartOf(page);
    const CComPtr<IStream> base = StreamOf(m_tickets[DOCUMENT_BASE_TICKET]);
    if (!delta)
    {
        m_tickets[PAGE_TICKET] = Load(base);
        return;
    }

    // Without a URI one ticket part cannot be told from another, so its merge is not kept.
    CComBSTR uri;
    const bool hasUri = SUCCEEDED(delta->GetUri(&uri)) && !IsEmpty(uri);
    // The cache writes straight into the member, which EmptyLevels has released above; the address
    // operator of CComPtr expects an empty pointer.
    if (hasUri && SUCCEEDED(m_pageTicketCache.TryGetPrintSchemaDomFromCache(uri, &m_tickets[PAGE_TICKET])))
    {
        return;
    }

    const CComPtr<IStream> merged = MergeAndValidatePrintTicket_Cached_throws(base, delta, kPTPageScope);
    CComPtr<IXMLDOMDocument2> ticket = Load(merged);
    if (hasUri)
    {
        CachePageTicket(uri, ticket, SizeOf(*merged));
    }
    m_tickets[PAGE_TICKET] = std::move(ticket);
}

// Each entry repeats the whole job ticket, and every page may have a ticket of its own. So a full cache starts anew.
void PrintTicketManager::CachePageTicket(const CXString& uri, IXMLDOMDocument2* ticket, ULONGLONG size)
{
    // With 4,190,000 bytes counted, a ticket of 5,000 would make 4,195,000, which is over the
    // limit of 4,194,304: the cache is emptied and the count restarts at 5,000. A ticket that is
    // over the limit by itself is still added, and the next one then clears it.
    if (m_cachedPageTicketBytes + size > kMaxCachedPageTicketBytes)
    {
        ClearPageTicketCache();
    }
    THROW_IF_FAILED(m_pageTicketCache.AddPrintSchemaDomToCache(uri, ticket));
    m_cachedPageTicketBytes += size;
}

void PrintTicketManager::ClearPageTicketCache()
{
    // The byte count describes the cache's content, so the two are reset together.
    m_pageTicketCache.ClearCache();
    m_cachedPageTicketBytes = 0;
}

CComPtr<IStream> PrintTicketManager::MergeAndValidatePrintTicket_Cached_throws(const CComPtr<IStream>& base,
                                                                               const CComPtr<IPartPrintTicket>& delta,
                                                                               EPrintTicketScope scope)
{
    // Nothing is cached here in spite of the name: each call runs the provider, and MergePage does
    // the keeping.
    THROW_HR_IF(E_POINTER, !m_provider);
    const CComPtr<IStream> deltaStream = GetIStreamFromPart(delta);
    THROW_IF_FAILED(base->Seek({}, STREAM_SEEK_SET, nullptr));

    CComPtr<IStream> result;
    // TRUE ties the memory to the stream, which frees it with its last reference.
    THROW_IF_FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &result));
    m_provider->PTMergeAndValidatePrintTicket_throws(base, deltaStream, scope, result);
    return result;
}
