/*
 * Builds the output package while the filter is still sending. Pages and resources are written as
 * they arrive, with what they relate to; the sequence and the documents only reserve their names,
 * because their markup depends on what follows. Commit then writes that markup, the package's
 * relationships and the leftover input parts. A name is written once and the first writer wins, so
 * the filter's own parts must go out before the input's parts of the same name. The sequence must
 * be sent before the documents, and a document before its pages.
 */
#include "pipeline/XpsOutput.h"

#include "opc/PackageError.h"

#include <algorithm>

namespace Platform
{
namespace
{

void Require(bool condition, const char* reason)
{
    if (!condition)
    {
        throw PackageError(kInvalidXpsStructure, reason, PackageError::Side::Writing);
    }
}

} // namespace

XpsOutput::XpsOutput(std::shared_ptr<XpsInput> input, const std::filesystem::path& file)
    : m_input(std::move(input)), m_writer(std::make_shared<PackageWriter>(file))
{}

std::shared_ptr<Part> XpsOutput::NewPart(PartKind kind, const PartName& name) const
{
    if (name.IsRelationshipsPart())
    {
        Fail(OPC_E_NONCONFORMING_URI);
    }
    // A name from the input is free until something has been written or reserved under it.
    if (IsTaken(name))
    {
        throw PartAlreadyWritten(name.Text());
    }
    return Part::New(m_input, kind, name);
}

void XpsOutput::Send(const std::shared_ptr<Part>& part)
{
    // This may swap the part's ticket, so it must come before the part's relationships are
    // written.
    KeepDisplacedTicket(*part);
    switch (part->Kind())
    {
    case PartKind::Package:
        // Nothing is written yet. If several are sent, the last one counts.
        m_package = part;
        break;
    case PartKind::Sequence:
        Require(!m_sequence, "a filter sent a second document sequence");
        Reserve(*part);
        m_sequence = part;
        break;
    case PartKind::Document:
        Require(m_sequence != nullptr, "a filter sent a document before the document sequence");
        Reserve(*part);
        // The document starts without pages; those sent from now on belong to it until the next
        // document arrives.
        m_documents.push_back({part->Name()});
        break;
    case PartKind::Page:
        Require(!m_documents.empty(), "a filter sent a page before any document");
        SendPage(*part);
        break;
    default:
        WriteResource(*part);
    }
}

void XpsOutput::Commit()
{
    // One page in any document is enough; other documents may stay empty.
    Require(std::any_of(m_documents.begin(), m_documents.end(),
                        [](const XpsDocumentEntry& document) { return !document.pages.empty(); }),
            "a filter sent no pages");

    for (const XpsDocumentEntry& document : m_documents)
    {
        WriteDocument(document);
    }
    WriteSequence();
    WritePackageRelationships();
    // This comes last because it skips names that are taken, so whatever the filter sent has
    // precedence.
    CopyUnrelatedParts();
    m_writer->Commit();
}

bool XpsOutput::IsTaken(const PartName& name) const
{
    return m_writer->Contains(name) || m_reserved.contains(name);
}

PartName XpsOutput::UnusedNameBeside(const PartName& name) const
{
    for (std::size_t number = 1;; ++number)
    {
        PartName candidate(name.Text() + "." + std::to_string(number) + ".xml");
        // For "/a/t.xml" the candidates are "/a/t.xml.1.xml", then "/a/t.xml.2.xml". Names in the
        // input are avoided as well, since an input part copied later would be skipped if its name
        // were taken.
        if (!IsTaken(candidate) && !m_input->Parts().Contains(candidate))
        {
            return candidate;
        }
    }
}

// Setting one part's ticket must not change the settings of another that shared the old one.
void XpsOutput::KeepDisplacedTicket(Part& part)
{
    const std::shared_ptr<Part> ticket = m_displacedTickets.empty() ? nullptr : part.Ticket();
    // Only a ticket that still has the input's content needs rescuing; one that the filter made
    // goes out under its own name.
    if (!ticket || !ticket->HasInputContent() || !m_displacedTickets.contains(ticket->Name()))
    {
        return;
    }

    // The entry is null until a part first needs the old ticket. Say three pages share "/t.xml"
    // and the first is sent with a new ticket of that name: the second page gets the old content
    // as "/t.xml.1.xml", and the third reuses that copy.
    std::shared_ptr<Part>& copy = m_displacedTickets[ticket->Name()];
    if (!copy)
    {
        copy = Part::New(m_input, PartKind::Ticket, UnusedNameBeside(ticket->Name()));
        copy->AppendContent(ticket->Content());
    }
    part.SetTicket(copy);
}

void XpsOutput::Reserve(Part& part)
{
    if (IsTaken(part.Name()))
    {
        throw PartAlreadyWritten(part.Name().Text());
    }
    // The name is reserved before the related parts are written, so none of them can take it.
    m_reserved.insert(part.Name());
    part.MarkWritten();
    WriteRelated(part, part.Related());
}

void XpsOutput::SendPage(Part& page)
{
    page.WriteTo(m_writer);
    WriteRelated(page, page.Related());

    const XpsPageEntry* original = m_input->FindPage(page.Name());
    // A page that keeps an input name keeps the rest of that page's entry too, which lets
    // WriteDocument recognise an unchanged page list.
    XpsPageEntry& entry = m_documents.back().pages.emplace_back(original ? *original : XpsPageEntry());
    entry.name = page.Name();
}

void XpsOutput::WriteResource(Part& resource)
{
    if (resource.HasInputContent())
    {
        CopyWithRelated(resource.Input().Parts(), resource.Name());
        resource.MarkWritten();
    }
    else if (!resource.IsWritten())
    {
        // A part attached to several pages is written with the first of them only.
        resource.WriteTo(m_writer);
    }
}

void XpsOutput::WriteRelated(const Part& source, const Relationships& relationships)
{
    const Package& package = source.Input().Parts();
    if (source.IsNew() || relationships.IsModified())
    {
        m_writer->AddRelationships(source.Name(), relationships);
    }
    else
    {
        m_writer->CopyRelationships(package, source.Name());
    }

    // The filter's own parts go first, since they may replace parts of the input.
    for (const auto& [name, target] : source.Attached())
    {
        WriteResource(*target);
        if (target->Kind() == PartKind::Ticket && target->IsNew() && package.Contains(name))
        {
            // Records that a new ticket has taken the name of an input part. KeepDisplacedTicket
            // makes the copy later, if a part still needs the old one.
            m_displacedTickets.try_emplace(name);
        }
    }
    for (const Relationships::Entry& entry : relationships.Entries())
    {
        if (entry.part)
        {
            CopyWithRelated(package, *entry.part);
        }
    }
}

void XpsOutput::CopyWithRelated(const Package& package, const PartName& first)
{
    for (std::vector<PartName> pending{first}; !pending.empty();)
    {
        const PartName name = std::move(pending.back());
        pending.pop_back();
        // Stopping at taken names also ends cycles: if A relates to B and B to A, A is already
        // written when it comes up again. Structural parts are left out, so a page that relates to
        // another page does not bring it along.
        if (IsTaken(name) || !package.Contains(name) || m_input->IsStructural(name) || name.IsRelationshipsPart())
        {
            continue;
        }

        m_writer->Copy(package, name);
        m_writer->CopyRelationships(package, name);
        const Relationships relationships = package.RelationshipsOf(name);
        for (const Relationships::Entry& entry : relationships.Entries())
        {
            if (entry.part)
            {
                pending.push_back(*entry.part);
            }
        }
    }
}

void XpsOutput::WriteDocument(const XpsDocumentEntry& document)
{
    const PartName& name = document.name;
    const XpsDocumentEntry* original = m_input->FindDocument(name);
    // The document's relationships went out in Reserve, so only its markup is left. If the input
    // listed pages 1, 2 and 3 and the filter sent 1 and 3, the lists differ and new markup is
    // made.
    if (original && original->pages == document.pages)
    {
        m_writer->Copy(m_input->Parts(), name);
    }
    else
    {
        m_writer->Add(name, ContentTypes::kDocument, DocumentMarkup(m_input->Dialect(), document.pages));
    }
}

void XpsOutput::WriteSequence()
{
    std::vector<PartName> names;
    for (const XpsDocumentEntry& document : m_documents)
    {
        names.push_back(document.name);
    }

    const XpsStructure& original = m_input->Structure();
    // The comparison covers order and length: dropping or swapping a document, or renaming the
    // sequence, leads to new markup.
    if (m_sequence->Name() == original.sequence &&
        std::equal(names.begin(), names.end(), original.documents.begin(), original.documents.end(),
                   [](const PartName& name, const XpsDocumentEntry& document) { return name == document.name; }))
    {
        m_writer->Copy(m_input->Parts(), original.sequence);
    }
    else
    {
        m_writer->Add(m_sequence->Name(), ContentTypes::kSequence, SequenceMarkup(m_input->Dialect(), names));
    }
}

void XpsOutput::WritePackageRelationships()
{
    const std::shared_ptr<Part> package = m_package ? m_package : Part::New(m_input, PartKind::Package, PartName());
    const std::string_view type = m_input->Dialect().fixedRepresentation;

    // This is a copy, so pointing it at the new sequence does not alter the part that the filter
    // sent.
    Relationships relationships = package->Related();
    if (relationships.FirstTarget(type) != m_sequence->Name())
    {
        relationships.Remove(type);
        relationships.Add(type, m_sequence->Name());
    }
    WriteRelated(*package, relationships);
}

// Some producers leave out the relationships to a page's resources.
void XpsOutput::CopyUnrelatedParts()
{
    for (const PartName& name : m_input->Parts().PartNames())
    {
        // IsRelated knows only the relationships read so far, which is why Stage checks that the
        // provider is drained before it commits. A part that is related but not yet written
        // belonged to something the filter dropped or replaced, so it is not copied.
        if (!m_input->IsRelated(name))
        {
            CopyWithRelated(m_input->Parts(), name);
        }
    }
}

} // namespace Platform
