// A part on its way through a filter: one of the input, or one that the filter made. PartObjects.h gives it its COM
// face.
//
// Input content is read when it is asked for. New content stays in memory only until the part is written to the output.
#pragma once

#include "opc/PackageWriter.h"
#include "pipeline/XpsInput.h"

namespace Platform
{

enum class PartKind
{
    Package,
    Sequence,
    Document,
    Page,
    Ticket, // this and the rest hang on the first four
    Font,
    Image,
    ColorProfile,
    Dictionary,
    Other,
};

class Part
{
public:
    using Attachments = std::map<PartName, std::shared_ptr<Part>>;

    static std::shared_ptr<Part> FromInput(std::shared_ptr<XpsInput> input, PartKind kind, const PartName& name);
    static std::shared_ptr<Part> New(std::shared_ptr<XpsInput> input, PartKind kind, const PartName& name);

    Part(std::shared_ptr<XpsInput> input, PartKind kind, PartName name);

    XpsInput& Input() const { return *m_input; }
    PartKind Kind() const { return m_kind; }
    bool IsStructural() const { return m_kind < PartKind::Ticket; }
    const PartName& Name() const { return m_name; }
    bool IsNew() const { return m_isNew; }
    bool IsWritten() const { return m_isWritten; }

    const std::string& ContentType() const { return m_contentType; }
    void SetContentType(std::string_view contentType);

    // A font's content is without its obfuscation.
    std::vector<BYTE> Content() const;
    bool HasInputContent() const { return !m_content; }
    void ClearContent();
    void AppendContent(std::span<const BYTE> bytes);

    // Null when there is none.
    std::shared_ptr<Part> Ticket() const;
    void SetTicket(std::shared_ptr<Part> ticket);

    std::vector<std::shared_ptr<Part>> Resources() const;
    void AddResource(std::shared_ptr<Part> resource);

    const Relationships& Related() const { return m_relationships; }

    // The targets of the relationships that the filter has set.
    const Attachments& Attached() const { return m_attached; }

    // Writes the part's own content, after which it can no longer be changed.
    void WriteTo(const std::shared_ptr<PackageWriter>& writer);

    // For a part whose markup the output makes itself.
    void MarkWritten() { m_isWritten = true; }

private:
    void CheckChangeable() const;
    void Attach(std::string_view relationshipType, std::shared_ptr<Part> target);

    // Without a kind, the content type decides.
    std::shared_ptr<Part> Target(const PartName& name, std::optional<PartKind> kind) const;

    std::vector<BYTE> ToggledIfObfuscated(std::vector<BYTE> content) const;

    std::shared_ptr<XpsInput> m_input;
    PartKind m_kind;
    PartName m_name;
    std::string m_contentType;
    bool m_isNew = false;
    bool m_isWritten = false;
    std::optional<std::vector<BYTE>> m_content; // what the filter wrote
    std::weak_ptr<PackageWriter> m_writer;      // where that went
    Relationships m_relationships;
    Attachments m_attached;
};

} // namespace Platform
