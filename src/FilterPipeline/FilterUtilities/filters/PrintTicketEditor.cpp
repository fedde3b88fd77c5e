#include "filters/PrintTicketEditor.h"

#include "LowLevelFacilities/Throw.h"
#include "filters/MsOMConvertor.h"
#include "kernel/Time.h"
#include "printschema/StreamWriting.h"

using InternalNoravCP::formatToCXString;

namespace
{

template <typename Part>
CComPtr<IPartPrintTicket> ExistingTicketOf(Part* part)
{
    THROW_HR_IF(E_POINTER, !part);
    CComPtr<IPartPrintTicket> ticket;
    return part->GetPrintTicket(&ticket) == S_OK ? ticket : CComPtr<IPartPrintTicket>();
}

// A job's ticket keeps its name, unless that name could be the replacement of a lower level.
std::wstring_view ScopeSuffix(EPrintTicketScope scope, const CXString& uri)
{
    if (scope == kPTJobScope)
    {
        return uri.Find(L"_d.") >= 0 || uri.Find(L"_p.") >= 0 ? L"_j" : L"";
    }
    return scope == kPTDocumentScope ? L"_d" : L"_p";
}

HRESULT CopyAll(IStream& source, IPrintWriteStream& target)
{
    RETURN_IF_FAILED(source.Seek({}, STREAM_SEEK_SET, nullptr));
    for (BYTE chunk[4096];;)
    {
        ULONG count = 0;
        RETURN_IF_FAILED(source.Read(chunk, sizeof chunk, &count));
        RETURN_HR_IF(S_OK, count == 0);
        RETURN_IF_FAILED(WriteAllBytes(target, chunk, count));
    }
}

} // namespace

PrintTicketEditor::PrintTicketEditor(EPrintTicketScope scope, IXpsDocumentConsumer* consumer, ULONG number,
                                     PrintTicketManager* manager)
    : m_scope(scope), m_manager(manager), m_number(number), m_consumer(consumer)
{
    THROW_HR_IF(E_POINTER, !manager);
}

PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocumentSequence* sequence,
                                     PrintTicketManager* manager)
    : PrintTicketEditor(kPTJobScope, consumer, 0, manager)
{
    m_sequence = sequence;
    m_existingTicket = ExistingTicketOf(sequence);
    DeriveTicketUri();
}

PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocument* document, ULONG documentNumber,
                                     PrintTicketManager* manager)
    : PrintTicketEditor(kPTDocumentScope, consumer, documentNumber, manager)
{
    m_document = document;
    m_existingTicket = ExistingTicketOf(document);
    DeriveTicketUri();
}

PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedPage* page, ULONG pageNumber,
                                     PrintTicketManager* manager)
    : PrintTicketEditor(consumer, page, pageNumber, manager, {}, false)
{
    DeriveTicketUri();
}

PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedPage* page, ULONG pageNumber,
                                     PrintTicketManager* manager, const CXString& ticketUri, bool callerFlag)
    : PrintTicketEditor(kPTPageScope, consumer, pageNumber, manager)
{
    m_page = page;
    m_ticketUri = ticketUri;
    m_callerFlag = callerFlag;
    m_existingTicket = ExistingTicketOf(page);
}

PrintTicketEditor::~PrintTicketEditor() = default;

void PrintTicketEditor::Dump(DumpArgs /*args*/) const {}

void PrintTicketEditor::DeriveTicketUri()
{
    if (m_existingTicket)
    {
        GetUriWithScopeSuffixAdded(m_existingTicket, m_ticketUri, false);
    }
}

HRESULT PrintTicketEditor::GetUriWithScopeSuffixAdded(IPartPrintTicket* ticket, CXString& uri, bool addUniqueTail) const
{
    uri.Empty();
    RETURN_HR_IF(E_POINTER, !ticket);
    CComBSTR original;
    const HRESULT hr = ticket->GetUri(&original);
    RETURN_IF_FAILED(hr);

    const std::wstring_view base = original.View().substr(0, original.View().rfind(L'.'));
    const std::wstring_view suffix = ScopeSuffix(m_scope, original);
    uri = base;
    if (!base.ends_with(suffix))
    {
        uri += suffix;
    }
    if (addUniqueTail)
    {
        uri += m_scope == kPTJobScope ? formatToCXString("_%u", GetTickCount())
                                      : formatToCXString("_%u_%x", m_number, GetTickCount());
    }
    uri += original.View().substr(base.size());
    return hr;
}

CXString PrintTicketEditor::NameNewTicket() const
{
    if (m_scope == kPTJobScope)
    {
        return formatToCXString("/METADATA/Job_PT_%u.xml", GetTickCount());
    }
    return formatToCXString(m_scope == kPTDocumentScope ? "/METADATA/Doc_%d_PT_%u.xml" : "/METADATA/Page_%d_PT_%u.xml",
                            m_number, GetTickCount());
}

IPartPrintTicket* PrintTicketEditor::FindReplacement() const
{
    IPartPrintTicket* replacement = nullptr;
    m_manager->GetUpdatedPrintTicketFromMap(m_ticketUri, &replacement);
    return replacement;
}

bool PrintTicketEditor::HasPrintTicketAlreadyBeenUpdatedForThisUri() const
{
    return m_existingTicket && FindReplacement();
}

HRESULT PrintTicketEditor::TryToSynchAndCommitThisPrintTicketWithMatchFromMap()
{
    IPartPrintTicket* replacement = FindReplacement();
    RETURN_HR_IF(S_FALSE, !replacement);
    RETURN_HR_IF(E_INVALIDARG, m_sequence);
    return SetTicketOfPart(replacement);
}

HRESULT PrintTicketEditor::TryToGetPrintTicketXmlDocumentToEdit(PrintTicketXmlDocument** ticket)
{
    RETURN_HR_IF(S_FALSE, !m_existingTicket || FindReplacement());
    return HandOut(ticket, m_ticketUri);
}

HRESULT PrintTicketEditor::GetPointerToNewEmptyPrintTicketXmlDocument(PrintTicketXmlDocument** ticket)
{
    RETURN_HR_IF(E_FAIL, m_existingTicket);
    return HandOut(ticket, NameNewTicket());
}

HRESULT PrintTicketEditor::HandOut(PrintTicketXmlDocument** ticket, const CXString& uri)
try
{
    RETURN_HR_IF(E_PENDING, !m_consumer);
    RETURN_HR_IF(E_POINTER, !ticket);
    if (!m_edited)
    {
        RETURN_IF_FAILED(m_consumer->GetNewEmptyPart(uri.GetString(), IID_PPV_ARGS(&m_newTicket), &m_writeStream));
        m_edited = std::make_unique<PrintTicketXmlDocument>(LoadDocumentToEdit().p);
    }
    *ticket = m_edited.get();
    return S_OK;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

CComPtr<IXMLDOMDocument2> PrintTicketEditor::LoadDocumentToEdit() const
{
    CComPtr<IXMLDOMDocument2> dom;
    THROW_IF_FAILED(m_existingTicket ? CreateIXMLDOMDocumentFromIStream(GetIStreamFromPart(m_existingTicket), &dom)
                                     : m_manager->CreateNewEmptyTempPrintTicket(&dom));

    // Declared before the caller's document is made, so that this one finds "nk:" as its private prefix.
    THROW_IF_FAILED(PrintTicketXmlDocument(dom.p).AddUserKeywordsNamespaceDefinitionIfMissing());
    return dom;
}

HRESULT PrintTicketEditor::CommitPrintTicketChangesToDocumentPart()
{
    RETURN_HR_IF(E_FAIL, !m_edited || !m_newTicket);

    CComPtr<IXMLDOMDocument2> copy;
    RETURN_IF_FAILED(CreateCopyOfIXMLDOMDocument(m_edited->GetDomDocument(), &copy));
    RETURN_IF_FAILED(WriteNewTicket());

    m_manager->TicketOf(m_scope) = std::move(copy);
    m_manager->m_changed[m_scope] = true;
    const HRESULT hr = SetTicketOfPart(m_newTicket);
    m_manager->AddUpdatedPrintTicketToMap(m_newTicket);
    return hr;
}

// A part is written once, so a second commit finds no stream.
HRESULT PrintTicketEditor::WriteNewTicket()
{
    const CComPtr<IPrintWriteStream> target = std::move(m_writeStream);
    RETURN_HR_IF(S_OK, !target);

    const CComQIPtr<IStream> source = m_edited->GetDomDocument();
    const HRESULT hr = source ? CopyAll(*source, *target) : E_NOINTERFACE;
    target->Close();
    if (FAILED(hr))
    {
        m_newTicket.Release();
    }
    return hr;
}

HRESULT PrintTicketEditor::SetTicketOfPart(IPartPrintTicket* ticket)
{
    if (m_sequence)
    {
        return m_sequence->SetPrintTicket(ticket);
    }
    return m_document ? m_document->SetPrintTicket(ticket) : m_page->SetPrintTicket(ticket);
}
