/*
 * Writes a document sequence to a package, either new or based on the one it was read from. The
 * constructor of Saver does the work: it goes down from the sequence through documents to pages
 * and their resources and writes what is new or changed. After that it copies the rest from the
 * origin or, without one, adds the root relationship. Names in m_leftBehind are kept out of that
 * copy, so they must be collected before it. Commit is reached only if nothing was thrown.
 */
#include "xps/Saving.h"

#include "kernel/Unicode.h"
#include "opc/PackageError.h"
#include "opc/PackageWriter.h"
#include "xps/Structure.h"

#include <algorithm>
#include <map>
#include <set>

namespace Platform::Xps
{
namespace
{

class Saver
{
public:
    Saver(const Sequence& sequence, const std::filesystem::path& file)
        : m_origin(sequence.ReadFrom()), m_dialect(sequence.Dialect()), m_writer(file)
    {
        SaveSequence(sequence);
        if (m_origin)
        {
            m_writer.CopyRemaining(*m_origin, m_leftBehind);
        }
        else
        {
            Relationships root;
            root.Add(m_dialect.fixedRepresentation, sequence.Name());
            m_writer.AddRelationships(PartName(), root);
        }
    }

    void Commit() { m_writer.Commit(); }

private:
    void SaveSequence(const Sequence& sequence)
    {
        // A sequence that was read is written again only if a created document has joined it;
        // otherwise its part is left to CopyRemaining.
        bool isChanged = !m_origin;
        std::vector<PartName> documents;
        for (const CComPtr<Document>& document : sequence.Documents())
        {
            SaveDocument(*document);
            documents.push_back(document->Name());
            isChanged |= !document->ReadFrom();
        }
        if (isChanged)
        {
            m_writer.Add(sequence.Name(), ContentTypes::kSequence, SequenceMarkup(m_dialect, documents));
        }
        // An empty value leaves the ticket as it is; one that is set but null takes the old ticket
        // away.
        if (const auto& ticket = sequence.NewTicket())
        {
            SaveTicket(sequence, *ticket);
        }
    }

    void SaveTicket(const Sequence& sequence, const PrintTicket* ticket)
    {
        Relationships relationships = RelationshipsOf(sequence);
        // Read before Remove, which would lose the old target.
        const std::optional<PartName> replaced = relationships.FirstTarget(m_dialect.printTicket);
        relationships.Remove(m_dialect.printTicket);
        if (ticket)
        {
            // A new ticket may have the name of the one it replaces, a name that the origin does
            // not have, or that of an origin ticket that no document or page uses. Any other name
            // is refused.
            RefuseIf(ticket->Name() != replaced && IsInOrigin(ticket->Name()) &&
                     !IsUnsharedTicket(ticket->Name(), sequence));
            m_writer.Add(ticket->Name(), ContentTypes::kPrintTicket, ticket->Shared()->content);
            relationships.Add(m_dialect.printTicket, ticket->Name());
        }
        SaveRelationships(sequence.Name(), relationships);

        // It may hold a passcode that the new one no longer has.
        if (replaced && IsUnsharedTicket(*replaced, sequence))
        {
            m_leftBehind.insert(*replaced);
        }
    }

    // Whether the origin has a ticket of that name which no document and no page uses.
    bool IsUnsharedTicket(const PartName& name, const Sequence& sequence) const
    {
        const auto isTicketOf = [&](const auto& part) {
            return RelationshipsOf(part).FirstTarget(m_dialect.printTicket) == name;
        };
        const auto isUsedIn = [&](const Document* document) {
            return isTicketOf(*document) ||
                   std::any_of(document->References().begin(), document->References().end(),
                               [&](const PageReference* reference) { return isTicketOf(reference->Target()); });
        };
        // IsInOrigin comes first because it also rules out a null m_origin. The search compares
        // the first ticket target of the documents and their pages; created ones have no
        // relationships in the origin and so do not match.
        return IsInOrigin(name) && m_origin->ContentType(name) == ContentTypes::kPrintTicket &&
               std::none_of(sequence.Documents().begin(), sequence.Documents().end(), isUsedIn);
    }

    void SaveDocument(const Document& document)
    {
        Admit(document);
        // Loaded before the pages and saved after them, because SavePage adds the restricted fonts
        // of each page to the document's relationships.
        Relationships relationships = RelationshipsOf(document);
        bool isChanged = !document.ReadFrom();
        std::vector<XpsPageEntry> pages;
        for (const CComPtr<PageReference>& reference : document.References())
        {
            SavePage(reference->Target(), relationships);
            pages.push_back(reference->Entry());
            isChanged |= !reference->Target().ReadFrom();
        }
        if (isChanged)
        {
            m_writer.Add(document.Name(), ContentTypes::kDocument, DocumentMarkup(m_dialect, pages));
        }
        SaveRelationships(document.Name(), relationships);
    }

    void SavePage(const Page& page, Relationships& ofDocument)
    {
        // Comes ahead of the early return, so that an unchanged page that appears twice is refused
        // as well.
        Admit(page);
        if (page.ReadFrom() && !page.HasNewVisuals())
        {
            return;
        }

        ResourceList needs;
        // Markup fills needs, so this has to come before the loop.
        m_writer.Add(page.Name(), ContentTypes::kPage, AsBytes(page.Markup(m_dialect, needs)));
        Relationships relationships = RelationshipsOf(page);
        for (const ResourcePtr& resource : needs)
        {
            SaveResource(resource);
            relationships.Add(m_dialect.requiredResource, resource->name);
            if (resource->isRestrictedFont)
            {
                ofDocument.Add(m_dialect.restrictedFont, resource->name);
            }
        }
        SaveRelationships(page.Name(), relationships);
    }

    // Resources of one name become one part, provided that they are the same.
    void SaveResource(const ResourcePtr& resource)
    {
        // The first resource of a name is kept. A second one passes if it is the same object or
        // has equal bytes; a second /f.ttf with other bytes gives OPC_E_DUPLICATE_PART.
        const auto [saved, isFirst] = m_resources.try_emplace(resource->name, resource);
        if (!isFirst)
        {
            RefuseIf(saved->second != resource && saved->second->content != resource->content);
        }
        else if (!IsInOrigin(resource->name) || m_origin->Read(resource->name) != resource->Stored())
        {
            TakeOriginName(resource->name);
            m_writer.Add(resource->name, resource->contentType, resource->Stored());
        }
    }

    // Also when none is left, or the old ones would be copied.
    void SaveRelationships(const PartName& source, const Relationships& relationships)
    {
        if (relationships.IsModified())
        {
            m_writer.Add(source.RelationshipsPart(), ContentTypes::kRelationships, relationships.Markup());
        }
    }

    template <typename Part>
    Relationships RelationshipsOf(const Part& part) const
    {
        // m_origin can stand for the part's own package because Admit has refused parts of others.
        // The ticket search keeps to this too, as it runs after the documents and pages have been
        // admitted.
        return part.ReadFrom() ? m_origin->RelationshipsOf(part.Name()) : Relationships();
    }

    // A part that was read stays in its package and has one place there; a new one needs a name of its own.
    template <typename Part>
    void Admit(const Part& part)
    {
        // This also refuses a part that was read when the sequence itself was created, as m_origin
        // is null then.
        Check(part.ReadFrom() && part.ReadFrom() != m_origin ? XPS_E_ALREADY_OWNED : S_OK);
        // Documents and pages share one set, so a part added twice, or two parts of one name, end
        // in OPC_E_DUPLICATE_PART.
        RefuseIf(!m_admitted.insert(part.Name()).second);
        if (!part.ReadFrom())
        {
            TakeOriginName(part.Name());
        }
    }

    // A new part may take the name of a part of the origin that nothing relates to. That part stays behind with its
    // relationships, as it would in a package that kept only what its documents use.
    void TakeOriginName(const PartName& name)
    {
        if (IsInOrigin(name))
        {
            RefuseIf(IsRelatedToInOrigin(name));
            m_leftBehind.insert(name);
        }
    }

    bool IsInOrigin(const PartName& name) const { return m_origin && m_origin->Contains(name); }

    // Relationships that do not parse relate to nothing: no reader could follow them either.
    bool IsRelatedToInOrigin(const PartName& name) const
    {
        const auto relatesToName = [&](const PartName& source) {
            try
            {
                const Relationships relationships = m_origin->RelationshipsOf(source);
                const std::vector<Relationships::Entry>& entries = relationships.Entries();
                return std::any_of(entries.begin(), entries.end(),
                                   [&](const Relationships::Entry& entry) { return entry.part == name; });
            }
            catch (const PackageError&)
            {
                return false;
            }
        };
        const std::vector<PartName>& parts = m_origin->PartNames();
        // The empty name covers the relationships of the package itself; those of its parts are
        // searched after it. This walk over the whole origin is made only when a new name is
        // already in use there.
        return relatesToName(PartName()) || std::any_of(parts.begin(), parts.end(), relatesToName);
    }

    static void RefuseIf(bool isNameTaken) { Check(isNameTaken ? OPC_E_DUPLICATE_PART : S_OK); }

    Origin m_origin;
    XpsDialect m_dialect;
    PackageWriter m_writer;
    std::set<PartName> m_leftBehind; // parts of the origin that are not copied
    std::set<PartName> m_admitted;
    std::map<PartName, ResourcePtr> m_resources;
};

} // namespace

void Save(const Sequence& sequence, const std::filesystem::path& file)
{
    Saver(sequence, file).Commit();
}

} // namespace Platform::Xps
