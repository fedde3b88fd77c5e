/*
 * Builds the tree of sequence, documents and page references, and passes it to Save when the
 * package is written. Opening a file builds the whole tree at once from the parsed structure and
 * hands one shared Origin down through it. A null Origin marks an object that was created and not
 * read. Print tickets are looked up through the Origin only when they are asked for.
 */
#include "xps/Structure.h"

#include "kernel/Unicode.h"
#include "xps/Markup.h"
#include "xps/Saving.h"

namespace Platform::Xps
{
namespace
{

// Null for an owner that was created or has no ticket.
CComPtr<PrintTicket> ReadTicket(const Origin& origin, const PartName& owner, std::string_view relationship)
{
    const std::optional<PartName> name =
        origin ? origin->RelationshipsOf(owner).FirstTarget(relationship) : std::nullopt;
    // Reads the part again at each call, so two calls give two ticket objects.
    return name ? Make<PrintTicket>(Resource{*name, ContentTypes::kPrintTicket, origin->Read(*name, kMaxTicketSize)})
                : nullptr;
}

} // namespace

PageReference::PageReference(const XPS_SIZE& advisorySize)
{
    CheckPageSize(advisorySize);
    m_entry.width = Numbers({advisorySize.width});
    m_entry.height = Numbers({advisorySize.height});
}

// The relationship is kept as a view, so the characters behind dialect.printTicket must outlive
// this reference.
PageReference::PageReference(const XpsPageEntry& entry, const Origin& origin, const XpsDialect& dialect)
    : m_entry(entry), m_page(Make<Page>(entry.name, origin)), m_ticketRelationship(dialect.printTicket)
{}

HRESULT PageReference::SetPage(IXpsOMPage* page)
{
    RETURN_HR_IF(XPS_E_ALREADY_OWNED, m_page);
    return Run([&] {
        Page& own = Own<Page>(page);
        // A page that was read stays with its own package and cannot be given to a new reference.
        Check(own.ReadFrom() ? XPS_E_ALREADY_OWNED : S_OK);
        // The name is copied first: if that throws, m_page is still null and SetPage can be called
        // again.
        m_entry.name = own.Name();
        m_page = &own;
    });
}

HRESULT PageReference::GetPrintTicketResource(IXpsOMPrintTicketResource** ticket)
{
    return GuardPackage([&] {
        // SetPage takes only pages without an Origin, so only a reference built from an entry can
        // find a ticket here.
        return ReadTicket(m_page ? m_page->ReadFrom() : nullptr, m_entry.name, m_ticketRelationship).CopyTo(ticket);
    });
}

const Page& PageReference::Target() const
{
    Check(m_page ? S_OK : XPS_E_MISSING_PAGE_IN_PAGEREFERENCE);
    return *m_page;
}

Document::Document(const XpsDocumentEntry& entry, Origin origin, const XpsDialect& dialect)
    : PartObject(entry.name), m_origin(std::move(origin))
{
    for (const XpsPageEntry& page : entry.pages)
    {
        Check(m_references->Append(Make<PageReference>(page, m_origin, dialect)));
    }
}

HRESULT Document::GetPageReferences(IXpsOMPageReferenceCollection** references)
{
    return m_references.CopyTo(references);
}

Sequence::Sequence(const XpsStructure& structure, Origin origin)
    : PartObject(structure.sequence), m_origin(std::move(origin)), m_dialect(structure.dialect)
{
    for (const XpsDocumentEntry& document : structure.documents)
    {
        Check(m_documents->Append(Make<Document>(document, m_origin, m_dialect)));
    }
}

HRESULT Sequence::GetPrintTicketResource(IXpsOMPrintTicketResource** ticket)
{
    return GuardPackage([&] {
        // Tells an empty optional from a null ticket: the first falls back to the package, the
        // second answers null, so a removed ticket does not come back.
        return (m_newTicket ? *m_newTicket : ReadTicket(m_origin, Name(), m_dialect.printTicket)).CopyTo(ticket);
    });
}

HRESULT Sequence::SetPrintTicketResource(IXpsOMPrintTicketResource* ticket)
{
    return Run([&] { m_newTicket.emplace(ticket ? &Own<PrintTicket>(ticket) : nullptr); });
}

PackageObject::PackageObject(LPCWSTR fileName)
{
    const Origin origin = std::make_shared<Package>(ToUtf8(&Given(fileName)));
    m_sequence = Make<Sequence>(ReadXpsStructure(*origin), origin);
}

HRESULT PackageObject::SetDocumentSequence(IXpsOMDocumentSequence* sequence)
{
    return Run([&] { m_sequence = &Own<Sequence>(sequence); });
}

HRESULT PackageObject::WriteToFile(LPCWSTR fileName, SECURITY_ATTRIBUTES* security, DWORD flagsAndAttributes,
                                   BOOL /*optimizeMarkupSize*/)
{
    RETURN_HR_IF(E_INVALIDARG, security || flagsAndAttributes != FILE_ATTRIBUTE_NORMAL);
    RETURN_HR_IF(XPS_E_MISSING_DOCUMENTSEQUENCE_RELATIONSHIP, !m_sequence);
    return Run([&] { Save(*m_sequence, ToUtf8(&Given(fileName))); });
}

} // namespace Platform::Xps
