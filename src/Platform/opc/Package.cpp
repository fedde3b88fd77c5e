/*
 * Indexes a ZIP archive as a set of parts. Opening looks at each entry once, takes any piece
 * suffix off its name and sets it aside as content types or as a part. The content types are read
 * next, because whether an entry with an unusual name counts as a part depends on them, and then
 * the index is filled and checked for gaps and duplicates. Lookups go through Directory::Find,
 * which throws for a missing part, and Read inflates the content anew on each call.
 */
#include "opc/Package.h"

#include "kernel/Unicode.h"
#include "opc/ContentTypeMap.h"
#include "opc/PackageText.h"
#include "opc/XpsNames.h"
#include "opc/ZipReader.h"

#include <algorithm>
#include <charconv>

namespace Platform
{
namespace
{

// One archive entry of a part. A part that is stored whole is its own first and last piece.
struct Piece
{
    std::uint64_t entry = 0;
    std::uint32_t number = 0;
    bool isLast = true;
};

// Takes "/[3].piece" or "/[4].last.piece" off the end of an entry's name.
Piece TakePieceSuffix(std::string_view& name, std::uint64_t entry)
{
    // The search runs from the end, so only the last "/[" can start a suffix:
    // "a.fpage/[3].last.piece" becomes "a.fpage" with number 3 and isLast set.
    const std::size_t start = name.rfind("/[");
    if (start != std::string_view::npos)
    {
        const char* const end = name.data() + name.size();
        std::uint32_t number = 0;
        const auto [rest, error] = std::from_chars(name.data() + start + 2, end, number);
        const std::string suffix = AsciiLower({rest, end});
        // A number that is absent or too large for 32 bits sets the error, and the name then stays
        // whole, as it does with other text after the number.
        if (error == std::errc() && (suffix == "].piece" || suffix == "].last.piece"))
        {
            name = name.substr(0, start);
            return {entry, number, suffix == "].last.piece"};
        }
    }
    return {entry};
}

// Sorts the pieces and accepts only the numbers 0, 1, 2 and so on without a gap, with the last
// mark on the final one alone. Pieces 0 and 2 fail at index 1, where 2 is found in place of 1.
void PutInOrder(std::vector<Piece>& pieces, const std::string& partName)
{
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.number < b.number; });
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const bool isAtEnd = i + 1 == pieces.size();
        // Tested before the gap, since two whole entries of one name are both number 0 and last,
        // and would otherwise be reported as a missing piece.
        if (!isAtEnd && (pieces[i].isLast || pieces[i].number == pieces[i + 1].number))
        {
            throw PackageError(OPC_E_DUPLICATE_PART, "the part " + partName + " occurs twice");
        }
        if (pieces[i].number != i || pieces[i].isLast != isAtEnd)
        {
            throw PackageError(OPC_E_MISSING_PIECE, "a piece of the part " + partName + " is missing");
        }
    }
}

std::vector<BYTE> ReadPieces(ZipReader& archive, const std::vector<Piece>& pieces, const std::string& partName,
                             std::uint64_t maxSize)
{
    // The sizes that the directory states are added up first, so that a part over the limit is
    // refused before memory is reserved or anything is inflated.
    std::uint64_t size = 0;
    for (const Piece& piece : pieces)
    {
        size += archive.Describe(piece.entry).size;
    }
    if (size > maxSize)
    {
        throw PartTooLarge(partName, maxSize);
    }

    std::vector<BYTE> content;
    content.reserve(size);
    for (const Piece& piece : pieces)
    {
        // The pieces share one buffer and are inflated in list order, so PutInOrder must have run
        // on the list.
        archive.Inflate(piece.entry, content);
    }
    return content;
}

// The part that an entry belongs to. Folders, and entries such as "../x" or "x\1" that no part could be named after,
// belong to none.
std::optional<PartName> PartOfEntry(std::string_view name)
{
    const std::string text = "/" + std::string(name);
    std::optional<PartName> part = PartName().Resolve(text);
    // Resolving also drops a fragment and dot segments, so the text is compared: "a/./b" resolves
    // to "/a/b", which is not the entry's own name, and is passed over.
    return part && part->Text() == text ? part : std::nullopt;
}

} // namespace

// The index of the archive, built whole by the constructor and only read afterwards. `parts`
// serves lookups, while `names` keeps the order in which the parts first occur in the archive.
struct Package::Directory
{
    using Parts = std::map<PartName, std::vector<Piece>>;

    explicit Directory(ZipReader& archive)
    {
        // Parts wait here until the content types are known, as their entry may come after the
        // parts in the archive.
        std::vector<std::pair<PartName, Piece>> entries;
        std::vector<Piece> contentTypePieces;
        const std::string contentTypesName(ContentTypeMap::kEntryName);
        for (std::uint64_t entry = 0; entry < archive.EntryCount(); ++entry)
        {
            std::string_view name = archive.Describe(entry).name;
            const Piece piece = TakePieceSuffix(name, entry);
            if (name.starts_with('[') && AsciiLower(name) == AsciiLower(contentTypesName))
            {
                contentTypePieces.push_back(piece);
            }
            else if (std::optional<PartName> part = PartOfEntry(name))
            {
                entries.emplace_back(std::move(*part), piece);
            }
        }
        if (contentTypePieces.empty())
        {
            throw PackageError(OPC_E_MISSING_CONTENT_TYPES, "not an XPS package: it has no " + contentTypesName);
        }
        // The content types may be stored in pieces too, and obey the same rules of order as a
        // part.
        PutInOrder(contentTypePieces, contentTypesName);
        contentTypes = ContentTypeMap(ReadPieces(archive, contentTypePieces, contentTypesName, kMaxStructurePartSize));

        for (const auto& [name, piece] : entries)
        {
            AddPiece(name, piece);
        }
        // Checked only now that every entry has been seen, because the pieces of a part may be
        // scattered over the archive in any order.
        for (auto& [name, pieces] : parts)
        {
            PutInOrder(pieces, name.Text());
        }
    }

    // A name with a character that no part name can hold, such as a space, which may stand for a NUL that libzip
    // shows as one, is a part only where the package gives it a content type.
    void AddPiece(const PartName& name, const Piece& piece)
    {
        // ContentTypeOf reads contentTypes, so this must not run before they are set. A
        // relationships part has a fixed type and is never dropped here.
        if (!name.HasOnlyIriCharacters() && ContentTypeOf(name).empty())
        {
            return;
        }
        // The first entry of a part sets its spelling, and later pieces join it without listing
        // the name again.
        const auto [part, isNew] = parts.try_emplace(name);
        part->second.push_back(piece);
        if (isNew && !name.IsRelationshipsPart())
        {
            names.push_back(name);
        }
    }

    std::string ContentTypeOf(const PartName& name) const
    {
        return name.IsRelationshipsPart() ? std::string(ContentTypes::kRelationships) : contentTypes.Find(name);
    }

    // Answers the map's own pair, so that a caller gets both the stored name and the pieces. The
    // reference holds as long as the Directory, whose map does not change after construction.
    const Parts::value_type& Find(const PartName& name) const
    {
        const auto part = parts.find(name);
        if (part == parts.end())
        {
            throw PackageError(OPC_E_NO_SUCH_PART, "the part " + name.Text() + " is missing");
        }
        return *part;
    }

    Parts parts;
    std::vector<PartName> names;
    ContentTypeMap contentTypes;
};

// The archive is declared before the directory in the class, and must stay so, because building
// the directory reads from it.
Package::Package(const std::filesystem::path& file)
    : m_archive(std::make_shared<ZipReader>(file)), m_directory(std::make_unique<Directory>(*m_archive))
{}

// Defined here, where Directory is complete, as the unique_ptr needs that to delete it.
Package::~Package() = default;

const std::vector<PartName>& Package::PartNames() const
{
    return m_directory->names;
}

bool Package::Contains(const PartName& name) const
{
    return m_directory->parts.contains(name);
}

const PartName& Package::StoredName(const PartName& name) const
{
    return m_directory->Find(name).first;
}

std::string Package::ContentType(const PartName& name) const
{
    return m_directory->ContentTypeOf(StoredName(name));
}

std::vector<BYTE> Package::Read(const PartName& name, std::uint64_t maxSize) const
{
    const auto& [stored, pieces] = m_directory->Find(name);
    return ReadPieces(*m_archive, pieces, stored.Text(), maxSize);
}

Relationships Package::RelationshipsOf(const PartName& source) const
{
    const PartName part = source.RelationshipsPart();
    return Contains(part) ? Relationships(source, Read(part, kMaxStructurePartSize)) : Relationships();
}

std::optional<std::uint64_t> Package::SingleEntryOf(const PartName& name) const
{
    const std::vector<Piece>& pieces = m_directory->Find(name).second;
    // A lone piece "/[0].last.piece" counts as well, since that one entry holds all the content.
    return pieces.size() == 1 ? std::optional(pieces.front().entry) : std::nullopt;
}

} // namespace Platform
