// The package, sequence, documents and page references of the object model. Internal to the platform.
//
// Each remembers what it was read from, so that saving writes again only what has changed.
#pragma once

#include "opc/XpsStructure.h"
#include "xps/Page.h"

namespace Platform::Xps
{

class PageReference final : public ComObject<IXpsOMPageReference>
{
public:
    explicit PageReference(const XPS_SIZE& advisorySize);
    PageReference(const XpsPageEntry& entry, const Origin& origin, const XpsDialect& dialect);

    HRESULT GetPage(IXpsOMPage** page) override { return m_page.CopyTo(page); }
    HRESULT SetPage(IXpsOMPage* page) override;
    HRESULT GetPrintTicketResource(IXpsOMPrintTicketResource** ticket) override;

    // Throws for a reference that has not been given its page.
    const Page& Target() const;
    const XpsPageEntry& Entry() const { return m_entry; }

private:
    XpsPageEntry m_entry;
    CComPtr<Page> m_page;
    std::string_view m_ticketRelationship;
};

class Document final : public PartObject<IXpsOMDocument>
{
public:
    using PartObject::PartObject;
    Document(const XpsDocumentEntry& entry, Origin origin, const XpsDialect& dialect);

    HRESULT GetPageReferences(IXpsOMPageReferenceCollection** references) override;

    const Origin& ReadFrom() const { return m_origin; }
    const std::vector<CComPtr<PageReference>>& References() const { return m_references->Items(); }

private:
    using ReferenceCollection = Collection<IXpsOMPageReferenceCollection, PageReference>;

    Origin m_origin;
    CComPtr<ReferenceCollection> m_references = Make<ReferenceCollection>();
};

class Sequence final : public PartObject<IXpsOMDocumentSequence>
{
public:
    using PartObject::PartObject;
    Sequence(const XpsStructure& structure, Origin origin);

    HRESULT GetDocuments(IXpsOMDocumentCollection** documents) override { return m_documents.CopyTo(documents); }
    HRESULT GetPrintTicketResource(IXpsOMPrintTicketResource** ticket) override;
    HRESULT SetPrintTicketResource(IXpsOMPrintTicketResource* ticket) override;

    const Origin& ReadFrom() const { return m_origin; }
    const XpsDialect& Dialect() const { return m_dialect; }
    const std::vector<CComPtr<Document>>& Documents() const { return m_documents->Items(); }

    // Nothing while the ticket is the one that was read; null once it has been removed.
    const std::optional<CComPtr<PrintTicket>>& NewTicket() const { return m_newTicket; }

private:
    using DocumentCollection = Collection<IXpsOMDocumentCollection, Document>;

    Origin m_origin;
    XpsDialect m_dialect = kXps;
    CComPtr<DocumentCollection> m_documents = Make<DocumentCollection>();
    std::optional<CComPtr<PrintTicket>> m_newTicket;
};

class PackageObject final : public ComObject<IXpsOMPackage1>
{
public:
    PackageObject() = default;
    explicit PackageObject(LPCWSTR fileName);

    HRESULT GetDocumentSequence(IXpsOMDocumentSequence** sequence) override { return m_sequence.CopyTo(sequence); }
    HRESULT SetDocumentSequence(IXpsOMDocumentSequence* sequence) override;
    HRESULT WriteToFile(LPCWSTR fileName, SECURITY_ATTRIBUTES* security, DWORD flagsAndAttributes,
                        BOOL optimizeMarkupSize) override;

private:
    CComPtr<Sequence> m_sequence;
};

} // namespace Platform::Xps
