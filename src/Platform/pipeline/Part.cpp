#include "pipeline/Part.h"

#include "opc/FontObfuscation.h"
#include "opc/PackageError.h"

#include <algorithm>

namespace Platform
{
namespace
{

struct PartType
{
    PartKind kind;
    std::string_view contentType;
    std::string_view extension = {}; // that selects this type for a new part; empty for any
};

constexpr PartType kPartTypes[] = {
    {PartKind::Sequence, ContentTypes::kSequence},
    {PartKind::Document, ContentTypes::kDocument},
    {PartKind::Page, ContentTypes::kPage},
    {PartKind::Ticket, ContentTypes::kPrintTicket},
    {PartKind::Font, ContentTypes::kObfuscatedFont, "odttf"},
    {PartKind::Font, ContentTypes::kFont},
    {PartKind::Image, ContentTypes::kPng, "png"},
    {PartKind::Image, ContentTypes::kJpeg, "jpg"},
    {PartKind::Image, ContentTypes::kJpeg, "jpeg"},
    {PartKind::Image, ContentTypes::kTiff, "tif"},
    {PartKind::Image, ContentTypes::kTiff, "tiff"},
    {PartKind::Image, ContentTypes::kHdPhoto, "wdp"},
    {PartKind::ColorProfile, ContentTypes::kColorProfile},
    {PartKind::Dictionary, ContentTypes::kResourceDictionary},
};

std::string_view ContentTypeOfNew(PartKind kind, const std::string& extension)
{
    const auto type = std::find_if(std::begin(kPartTypes), std::end(kPartTypes), [&](const PartType& candidate) {
        return candidate.kind == kind && (candidate.extension.empty() || candidate.extension == extension);
    });
    return type == std::end(kPartTypes) ? ContentTypes::kUnknown : type->contentType;
}

// Only kinds after Ticket are considered, so the content type of a page or a ticket gives Other.
// An image type that the table lacks, such as "image/gif", still counts as an image by its prefix.
PartKind KindOfResource(std::string_view contentType)
{
    for (const PartType& type : kPartTypes)
    {
        if (type.kind > PartKind::Ticket && type.contentType == contentType)
        {
            return type.kind;
        }
    }
    return contentType.starts_with("image/") ? PartKind::Image : PartKind::Other;
}

} // namespace

std::shared_ptr<Part> Part::FromInput(std::shared_ptr<XpsInput> input, PartKind kind, const PartName& name)
{
    auto part = std::make_shared<Part>(std::move(input), kind, name);
    if (kind != PartKind::Package)
    {
        part->m_contentType = part->m_input->Parts().ContentType(name);
    }
    // Only structural parts have their relationships read; the others start with none.
    if (part->IsStructural())
    {
        part->m_relationships = part->m_input->ReadRelationships(name);
    }
    return part;
}

std::shared_ptr<Part> Part::New(std::shared_ptr<XpsInput> input, PartKind kind, const PartName& name)
{
    auto part = std::make_shared<Part>(std::move(input), kind, name);
    part->m_contentType = ContentTypeOfNew(kind, name.Extension());
    part->m_isNew = true;
    // Set but empty, which differs from unset: the part now counts as having its own content, and
    // the input is not consulted even if nothing is ever appended.
    part->m_content.emplace();
    return part;
}

Part::Part(std::shared_ptr<XpsInput> input, PartKind kind, PartName name)
    : m_input(std::move(input)), m_kind(kind), m_name(std::move(name))
{}

void Part::SetContentType(std::string_view contentType)
{
    CheckChangeable();
    if (contentType != m_contentType)
    {
        if (HasInputContent())
        {
            m_content = Content();
        }
        m_contentType = contentType;
    }
}

std::vector<BYTE> Part::Content() const
{
    if (HasInputContent())
    {
        const std::uint64_t maxSize = m_kind == PartKind::Ticket ? kMaxTicketSize : kMaxPartSize;
        return IsStructural() ? m_input->Parts().Read(m_name)
                              : ToggledIfObfuscated(m_input->ReadResource(m_name, maxSize));
    }
    return m_isWritten ? ToggledIfObfuscated(LockForThisTurn(m_writer)->ReadBack(m_name)) : *m_content;
}

void Part::ClearContent()
{
    CheckChangeable();
    m_content.emplace();
}

void Part::AppendContent(std::span<const BYTE> bytes)
{
    CheckChangeable();
    // Needs m_content to be set, which New, ClearContent or a change of content type does.
    m_content->insert(m_content->end(), bytes.begin(), bytes.end());
}

std::shared_ptr<Part> Part::Ticket() const
{
    const std::optional<PartName> name = m_relationships.FirstTarget(m_input->Dialect().printTicket);
    return name ? Target(*name, PartKind::Ticket) : nullptr;
}

void Part::SetTicket(std::shared_ptr<Part> ticket)
{
    CheckChangeable();
    const std::string_view type = m_input->Dialect().printTicket;
    // The old tickets go before the new one is attached. In the other order, a new ticket with the
    // same name as an old one would be removed with it.
    for (const PartName& replaced : m_relationships.Targets(type))
    {
        m_attached.erase(replaced);
    }
    m_relationships.Remove(type);
    Attach(type, std::move(ticket));
}

std::vector<std::shared_ptr<Part>> Part::Resources() const
{
    std::vector<std::shared_ptr<Part>> resources;
    for (const PartName& name : m_relationships.Targets(m_input->Dialect().requiredResource))
    {
        resources.push_back(Target(name, std::nullopt));
    }
    return resources;
}

void Part::AddResource(std::shared_ptr<Part> resource)
{
    CheckChangeable();
    Attach(m_input->Dialect().requiredResource, std::move(resource));
}

void Part::WriteTo(const std::shared_ptr<PackageWriter>& writer)
{
    if (HasInputContent())
    {
        writer->Copy(m_input->Parts(), m_name);
    }
    else
    {
        // The exchange frees the memory but leaves m_content set, so Content goes on to read from
        // the writer and not from the input.
        writer->Add(m_name, m_contentType, ToggledIfObfuscated(std::exchange(*m_content, {})));
        m_writer = writer;
    }
    m_isWritten = true;
}

void Part::CheckChangeable() const
{
    if (m_isWritten)
    {
        throw PartAlreadyWritten(m_name.Text());
    }
}

void Part::Attach(std::string_view relationshipType, std::shared_ptr<Part> target)
{
    // Refers to the name inside the part. It stays valid after the move below, since m_attached
    // then owns that part.
    const PartName& name = target->Name();
    m_attached[name] = std::move(target);
    m_relationships.Add(relationshipType, name);
}

std::shared_ptr<Part> Part::Target(const PartName& name, std::optional<PartKind> kind) const
{
    // An attached part is returned as the same object each time, with the filter's changes in it.
    // A part of the input is built anew at each call.
    if (const auto attached = m_attached.find(name); attached != m_attached.end())
    {
        return attached->second;
    }
    const Package& package = m_input->Parts();
    return FromInput(m_input, kind.value_or(KindOfResource(package.ContentType(name))), package.StoredName(name));
}

std::vector<BYTE> Part::ToggledIfObfuscated(std::vector<BYTE> content) const
{
    if (m_contentType == ContentTypes::kObfuscatedFont)
    {
        ToggleFontObfuscation(m_name, content);
    }
    return content;
}

} // namespace Platform
