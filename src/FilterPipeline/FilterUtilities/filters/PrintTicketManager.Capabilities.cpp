/*
 * Answers what the printer offers under a given ticket, and keeps the answers in
 * m_capabilitiesCache so that a repeated question need not go to the provider again.
 * GetCapabilities files an answer under a key made from the ticket's XML. The query for a paper
 * size has a key of its own and is built on GetCapabilities, which it calls twice: first to learn
 * what is offered, then with the chosen size in the ticket.
 */
#include "filters/PrintTicketManager.h"

#include "LowLevelFacilities/Throw.h"
#include "Numbers/Hash32.h"
#include "featureaccess/PageMediaSizePtPcHelper.h"
#include "printschema/PrintCapabilitiesXmlDocument.h"

using InternalNoravCP::formatToCXString;

namespace
{

CComPtr<IXMLDOMDocument2> RequestCapabilities(MsSafeHPTProvider& provider, const CComPtr<IXMLDOMDocument2>& ticket)
{
    CComPtr<IXMLDOMDocument2> capabilities;
    CComPtr<IStream> capabilitiesStream;
    CComPtr<IStream> ticketStream;
    THROW_IF_FAILED(capabilities.CoCreateInstance(CLSID_DOMDocument60));
    THROW_IF_FAILED(capabilities.QueryInterface(&capabilitiesStream));
    // Without a ticket the stream stays null, and the provider is asked with no ticket at all.
    if (ticket)
    {
        THROW_IF_FAILED(ticket.QueryInterface(&ticketStream));
    }

    provider.PTGetPrintCapabilities_throws(ticketStream, capabilitiesStream, nullptr);
    // The seek completes the load of what was written.
    THROW_IF_FAILED(capabilitiesStream->Seek({}, STREAM_SEEK_SET, nullptr));
    return capabilities;
}

} // namespace

CXString PrintTicketManager::GenerateCacheKeyFromPrintTicket(IXMLDOMDocument2* ticket)
{
    if (!ticket)
    {
        return L"(No PrintTicket)";
    }
    CComBSTR xml;
    THROW_IF_FAILED(ticket->get_xml(&xml));
    // Equal XML gives an equal key, so two separate documents with the same text share one answer.
    return formatToCXString("PrintTicket_Hash_%S", Hash32::GetHash32(xml));
}

HRESULT PrintTicketManager::GetCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities)
{
    RETURN_HR_IF(E_POINTER, !capabilities || !m_provider);
    *capabilities = nullptr;

    HRESULT hr = S_OK;
    try
    {
        const CXString key = GenerateCacheKeyFromPrintTicket(ticket);
        if (FAILED(m_capabilitiesCache.TryGetPrintSchemaDomFromCache(key, capabilities)))
        {
            CComPtr<IXMLDOMDocument2> answer = RequestCapabilities(*m_provider, ticket);
            m_capabilitiesCache.AddPrintSchemaDomToCache(key, answer);
            *capabilities = answer.Detach();
        }
    }
    CATCH_VARIOUS(hr)
    return hr;
}

HRESULT PrintTicketManager::GetCapabilitiesUsingSpecifiedMediaSize(int width, int height,
                                                                   IXMLDOMDocument2** capabilities)
{
    RETURN_HR_IF(E_POINTER, !capabilities);
    const CXString key = formatToCXString("Default_PrintCapabilities_for_Paper_Size_%u_x_%u", width, height);
    RETURN_HR_IF(S_OK, SUCCEEDED(m_capabilitiesCache.TryGetPrintSchemaDomFromCache(key, capabilities)));

    CComPtr<IXMLDOMDocument2> ticket;
    CComPtr<IXMLDOMDocument2> offered;
    RETURN_IF_FAILED(CreateNewEmptyTempPrintTicket(&ticket));
    RETURN_IF_FAILED(GetCapabilities(ticket, &offered));

    // The wrapper edits the document that ticket points to, so the second GetCapabilities below
    // sees the size without anything being copied back.
    PrintTicketXmlDocument ticketDocument(ticket.p);
    PageMediaSizePtPcHelper().AddOrReplacePageMediaSize(PrintCapabilitiesXmlDocument(offered.p), ticketDocument, width,
                                                        height);

    CComPtr<IXMLDOMDocument2> answer;
    RETURN_IF_FAILED(GetCapabilities(ticket, &answer));
    // GetCapabilities has filed this answer under the ticket's hash; the entry under the size lets
    // the next call skip building the ticket as well.
    m_capabilitiesCache.AddPrintSchemaDomToCache(key, answer);
    return answer.CopyTo(capabilities);
}
