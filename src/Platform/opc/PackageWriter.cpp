/*
 * Collects parts for a new archive and finishes it on Commit. Each part first claims its name,
 * which refuses duplicates and declares the content type; then its content goes to the spool, or
 * an entry of another package is handed to the ZipWriter. The content types are written last, when
 * all parts have been declared.
 */
#include "opc/PackageWriter.h"

#include "opc/ContentTypeMap.h"
#include "opc/XpsNames.h"
#include "opc/ZipWriter.h"

namespace Platform
{
namespace
{

std::string EntryName(const PartName& name)
{
    // A part name starts with a slash and an archive entry does not: "/a/b.fpage" is stored as
    // "a/b.fpage".
    return name.Text().substr(1);
}

} // namespace

struct PackageWriter::State
{
    // Where a part's content lies in the spool; empty for a copied part.
    struct Extent
    {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };

    explicit State(const std::filesystem::path& file) : spool(file, TemporaryFile::Kind::Unnamed), archive(file) {}

    // Every part, written or copied, is a step at which a stop signal ends the writing.
    Extent& Claim(const PartName& name, std::string_view contentType)
    {
        archive.ThrowIfStopped();
        const auto [part, isNew] = parts.try_emplace(name);
        if (!isNew)
        {
            throw PartAlreadyWritten(name.Text());
        }
        contentTypes.Declare(name, contentType.empty() ? ContentTypes::kUnknown : contentType);
        // The reference stays valid while more parts are claimed, as a std::map does not move its
        // elements.
        return part->second;
    }

    Extent Store(const std::string& entryName, std::span<const BYTE> content)
    {
        // The extent is taken before the append, when the spool's size is the offset of the new
        // content: 20 bytes added to a spool of 100 give offset 100 and size 20.
        const Extent extent{spool.Size(), content.size()};
        spool.Append(content);
        archive.AddSpooled(entryName, spool, extent.offset, extent.size);
        return extent;
    }

    TemporaryFile spool;
    ZipWriter archive;
    ContentTypeMap contentTypes;
    std::map<PartName, Extent> parts;
};

PackageWriter::PackageWriter(const std::filesystem::path& file) : m_state(std::make_unique<State>(file)) {}

PackageWriter::~PackageWriter() = default;

bool PackageWriter::Contains(const PartName& name) const
{
    return m_state->parts.contains(name);
}

void PackageWriter::Add(const PartName& name, std::string_view contentType, std::span<const BYTE> content)
{
    // Claiming first means that a duplicate is refused before it reaches the spool or the archive.
    State::Extent& extent = m_state->Claim(name, contentType);
    extent = m_state->Store(EntryName(name), content);
}

void PackageWriter::AddRelationships(const PartName& source, const Relationships& relationships)
{
    if (!relationships.Entries().empty())
    {
        Add(source.RelationshipsPart(), ContentTypes::kRelationships, relationships.Markup());
    }
}

void PackageWriter::Copy(const Package& package, const PartName& name)
{
    // The package's own spelling is used from here on, whatever spelling the caller gave; a
    // missing part throws here, before anything is claimed.
    const PartName& stored = package.StoredName(name);
    if (const std::optional<std::uint64_t> entry = package.SingleEntryOf(stored))
    {
        m_state->Claim(stored, package.ContentType(stored));
        m_state->archive.AddCopy(EntryName(stored), package.m_archive, *entry);
    }
    else
    {
        // A part in several pieces is read whole, within the default limit of Read, and becomes a
        // single entry.
        Add(stored, package.ContentType(stored), package.Read(stored));
    }
}

void PackageWriter::CopyRelationships(const Package& package, const PartName& source)
{
    if (const PartName part = source.RelationshipsPart(); package.Contains(part))
    {
        Copy(package, part);
    }
}

void PackageWriter::CopyRemaining(const Package& package, const std::set<PartName>& leftOut)
{
    const auto copyIfNew = [&](const PartName& name) {
        // Many parts have no relationships part, and Copy would throw for one that is missing. A
        // name already written keeps its new content.
        if (package.Contains(name) && !Contains(name))
        {
            Copy(package, name);
        }
    };

    // The package's own relationships belong to no listed part, so they are copied separately, and
    // `leftOut` does not affect them.
    copyIfNew(PartName().RelationshipsPart());
    for (const PartName& name : package.PartNames())
    {
        if (!leftOut.contains(name))
        {
            copyIfNew(name);
            copyIfNew(name.RelationshipsPart());
        }
    }
}

std::vector<BYTE> PackageWriter::ReadBack(const PartName& name) const
{
    // A name that was never claimed makes at() throw std::out_of_range.
    const State::Extent extent = m_state->parts.at(name);
    std::vector<BYTE> content(extent.size);
    m_state->spool.Read(extent.offset, content);
    return content;
}

void PackageWriter::Commit()
{
    // Stored without a claim, since the content types are not a part and must not declare
    // themselves.
    m_state->Store(std::string(ContentTypeMap::kEntryName), m_state->contentTypes.Markup());
    m_state->archive.Commit();
}

} // namespace Platform
