#include "opc/ZipReader.h"

#include "opc/Package.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <string_view>

namespace Platform
{
namespace
{

using Side = PackageError::Side;

constexpr std::uint64_t kMaxEntries = 500'000;

// All parts together may inflate to this much, plus so many times the size of the file.
constexpr std::uint64_t kInflationAllowance = kMaxPartSize;
constexpr std::uint64_t kMaxInflationRatio = 100;

// The records of the archive's directory that lead to the names, with their fixed lengths.
constexpr std::string_view kEndSignature = "PK\5\6";
constexpr std::string_view kZip64LocatorSignature = "PK\6\7";
constexpr std::string_view kZip64EndSignature = "PK\6\6";
constexpr std::string_view kEntrySignature = "PK\1\2";
constexpr std::size_t kEndLength = 22;
constexpr std::size_t kMaxCommentLength = 0xFFFF;
constexpr std::size_t kZip64LocatorLength = 20;
constexpr std::size_t kZip64EndLength = 56;
constexpr std::size_t kEntryLength = 46;
constexpr std::size_t kLongestEntry = kEntryLength + 3 * 0xFFFF; // with the longest name, extra field and comment

// Where a little-endian field stands in its record, and how many bytes it has.
struct FieldAt
{
    std::size_t offset;
    std::size_t size;
};

constexpr FieldAt kEndEntryCount{10, 2};
constexpr FieldAt kEndDirectorySize{12, 4};
constexpr FieldAt kEndDirectoryOffset{16, 4};
constexpr FieldAt kLocatorZip64EndOffset{8, 8};
constexpr FieldAt kZip64EntryCount{32, 8};
constexpr FieldAt kZip64DirectorySize{40, 8};
constexpr FieldAt kZip64DirectoryOffset{48, 8};
constexpr FieldAt kEntryNameLength{28, 2};
constexpr FieldAt kEntryExtraLength{30, 2};
constexpr FieldAt kEntryCommentLength{32, 2};

// A record that does not fit where it is said to be.
struct MisplacedRecord
{};

std::string_view Slice(std::string_view bytes, std::uint64_t offset, std::uint64_t size)
{
    if (offset > bytes.size() || size > bytes.size() - offset)
    {
        throw MisplacedRecord();
    }
    return bytes.substr(offset, size);
}

std::uint64_t Field(std::string_view record, FieldAt field)
{
    const std::string_view bytes = Slice(record, field.offset, field.size);
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
    {
        value = value << 8 | static_cast<unsigned char>(*byte);
    }
    return value;
}

std::string ReadAt(std::ifstream& file, std::uint64_t fileSize, std::uint64_t offset, std::uint64_t size)
{
    if (offset > fileSize || size > fileSize - offset)
    {
        throw MisplacedRecord();
    }
    std::string bytes(size, '\0');
    if (!file.seekg(static_cast<std::streamoff>(offset)) ||
        !file.read(bytes.data(), static_cast<std::streamsize>(size)))
    {
        throw MisplacedRecord();
    }
    return bytes;
}

// The names in the directory that the end record at this offset leads to, in the directory's order. Only a directory
// of `entryCount` entries is read, so that a record planted in a comment cannot make it read the whole file.
std::vector<std::string> NamesFrom(std::ifstream& file, std::uint64_t fileSize, std::uint64_t end,
                                   std::uint64_t entryCount)
{
    const std::string record = ReadAt(file, fileSize, end, kEndLength);
    std::uint64_t count = Field(record, kEndEntryCount);
    std::uint64_t size = Field(record, kEndDirectorySize);
    std::uint64_t offset = Field(record, kEndDirectoryOffset);
    if (end >= kZip64LocatorLength)
    {
        const std::string locator = ReadAt(file, fileSize, end - kZip64LocatorLength, kZip64LocatorLength);
        if (locator.starts_with(kZip64LocatorSignature))
        {
            const std::string zip64 = ReadAt(file, fileSize, Field(locator, kLocatorZip64EndOffset), kZip64EndLength);
            if (!zip64.starts_with(kZip64EndSignature))
            {
                throw MisplacedRecord();
            }
            count = Field(zip64, kZip64EntryCount);
            size = Field(zip64, kZip64DirectorySize);
            offset = Field(zip64, kZip64DirectoryOffset);
        }
    }

    if (count != entryCount || size > entryCount * kLongestEntry)
    {
        throw MisplacedRecord();
    }
    const std::string directory = ReadAt(file, fileSize, offset, size);
    std::vector<std::string> names;
    for (std::uint64_t position = 0; names.size() < count;)
    {
        const std::string_view entry = Slice(directory, position, kEntryLength);
        if (!entry.starts_with(kEntrySignature))
        {
            throw MisplacedRecord();
        }
        const std::uint64_t nameLength = Field(entry, kEntryNameLength);
        names.emplace_back(Slice(directory, position + kEntryLength, nameLength));
        position += kEntryLength + nameLength + Field(entry, kEntryExtraLength) + Field(entry, kEntryCommentLength);
    }
    return names;
}

PackageError Damaged(const zip_stat_t& entry, std::string_view how)
{
    return PackageError(OPC_E_ZIP_DECOMPRESSION_FAILED,
                        "the part /" + std::string(entry.name) + " is damaged (" + std::string(how) + ")");
}

} // namespace

ZipArchivePtr OpenZipArchive(const std::filesystem::path& file, int flags, Side side)
{
    int code = ZIP_ER_OK;
    ZipArchivePtr archive(zip_open(file.c_str(), flags, &code));
    if (!archive)
    {
        // libzip does not say why it cannot write in the place of a folder.
        if (std::error_code ignored; side == Side::Writing && is_directory(file, ignored))
        {
            throw PackageError::FromErrno(EISDIR, side);
        }
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        ThrowZipError(error, side);
    }
    return archive;
}

void ThrowZipError(const zip_error_t& error, Side side)
{
    const int code = zip_error_code_zip(&error);
    if (code == ZIP_ER_MEMORY)
    {
        throw std::bad_alloc();
    }
    const int systemCode = zip_error_system_type(&error) == ZIP_ET_SYS ? zip_error_code_system(&error) : 0;
    if (side == Side::Writing || (code == ZIP_ER_OPEN && systemCode != 0))
    {
        throw PackageError::FromErrno(systemCode != 0 ? systemCode : EIO, side);
    }
    throw PackageError(OPC_E_ZIP_CORRUPTED_ARCHIVE,
                       code == ZIP_ER_NOZIP ? "not a ZIP archive, or cut short" : "the ZIP archive is damaged");
}

ZipReader::ZipReader(const std::filesystem::path& file)
{
    const std::uint64_t fileSize = SizeOfFile(file);
    m_archive = OpenZipArchive(file, ZIP_RDONLY, Side::Reading);

    const auto entryCount = static_cast<std::uint64_t>(zip_get_num_entries(m_archive.get(), 0));
    if (entryCount > kMaxEntries)
    {
        throw PackageError(OPC_E_ZIP_UNSUPPORTEDARCHIVE, "more than " + std::to_string(kMaxEntries) + " parts");
    }
    m_isVerified.resize(entryCount);
    CheckDirectory(fileSize);
    ReadStoredNames(file, fileSize);
}

zip_stat_t ZipReader::Describe(std::uint64_t entry) const
{
    zip_stat_t description;
    if (zip_stat_index(m_archive.get(), entry, ZIP_FL_ENC_RAW, &description) != 0)
    {
        ThrowZipError(*zip_get_error(m_archive.get()), Side::Reading);
    }
    return description;
}

std::string ZipReader::StoredName(std::uint64_t entry) const
{
    return m_storedNames.empty() ? std::string(Describe(entry).name) : m_storedNames[entry];
}

void ZipReader::Inflate(std::uint64_t entry, std::vector<BYTE>& content)
{
    ReadThrough(entry, &content);
}

void ZipReader::Verify(std::uint64_t entry)
{
    if (!m_isVerified[entry])
    {
        ReadThrough(entry, nullptr);
    }
}

ZipFilePtr ZipReader::OpenCompressed(std::uint64_t entry) const
{
    return Open(entry, ZIP_FL_COMPRESSED);
}

std::size_t ZipReader::ReadSome(zip_file_t& file, std::span<BYTE> buffer)
{
    const zip_int64_t count = zip_fread(&file, buffer.data(), buffer.size());
    if (count < 0)
    {
        ThrowZipError(*zip_file_get_error(&file), Side::Reading);
    }
    return static_cast<std::size_t>(count);
}

void ZipReader::CheckDirectory(std::uint64_t fileSize) const
{
    std::uint64_t storedLeft = fileSize;
    std::uint64_t inflatedLeft = kInflationAllowance + kMaxInflationRatio * fileSize;
    for (std::uint64_t index = 0; index < EntryCount(); ++index)
    {
        const zip_stat_t entry = Describe(index);
        if (entry.encryption_method != ZIP_EM_NONE ||
            (entry.comp_method != ZIP_CM_STORE && entry.comp_method != ZIP_CM_DEFLATE))
        {
            throw PackageError(OPC_E_ZIP_UNSUPPORTEDARCHIVE,
                               "the part /" + std::string(entry.name) + " is encrypted or packed in an unknown way");
        }
        if (entry.size > kMaxPartSize)
        {
            throw PartTooLarge("/" + std::string(entry.name), kMaxPartSize);
        }
        if (entry.comp_size > storedLeft)
        {
            throw Damaged(entry, "it overlaps another part");
        }
        if (entry.size > inflatedLeft)
        {
            throw PackageError(OPC_E_PART_TOO_LARGE, "the parts inflate out of all proportion to the file");
        }
        storedLeft -= entry.comp_size;
        inflatedLeft -= entry.size;
    }
}

// libzip shows a NUL in a name as a space, even in the raw name. So where a name has a space, the directory is read
// once more for the names as they are stored. The end record is sought from the end, as a comment may hold its
// signature, and the directory taken is the one that libzip has read too.
void ZipReader::ReadStoredNames(const std::filesystem::path& file, std::uint64_t fileSize)
{
    bool hasSpace = false;
    for (std::uint64_t index = 0; index < EntryCount() && !hasSpace; ++index)
    {
        hasSpace = std::string_view(Describe(index).name).find(' ') != std::string_view::npos;
    }
    if (!hasSpace)
    {
        return;
    }

    std::ifstream stream(file, std::ios::binary);
    try
    {
        const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndLength + kMaxCommentLength);
        const std::string tail = ReadAt(stream, fileSize, fileSize - tailSize, tailSize);
        for (std::size_t end = tail.rfind(kEndSignature); end != std::string::npos;
             end = end == 0 ? std::string::npos : tail.rfind(kEndSignature, end - 1))
        {
            try
            {
                std::vector<std::string> names = NamesFrom(stream, fileSize, fileSize - tailSize + end, EntryCount());
                if (AgreesWith(names))
                {
                    m_storedNames = std::move(names);
                    return;
                }
            }
            catch (const MisplacedRecord&)
            {
                stream.clear();
            }
        }
    }
    catch (const MisplacedRecord&)
    {}
    // Another reader could see other parts in it.
    throw PackageError(OPC_E_ZIP_CORRUPTED_ARCHIVE, "the ZIP archive is damaged");
}

bool ZipReader::AgreesWith(const std::vector<std::string>& names) const
{
    if (names.size() != EntryCount())
    {
        return false;
    }
    for (std::uint64_t index = 0; index < EntryCount(); ++index)
    {
        std::string shown = names[index];
        std::replace(shown.begin(), shown.end(), '\0', ' ');
        if (shown != Describe(index).name)
        {
            return false;
        }
    }
    return true;
}

ZipFilePtr ZipReader::Open(std::uint64_t entry, zip_flags_t flags) const
{
    ZipFilePtr file(zip_fopen_index(m_archive.get(), entry, flags));
    if (!file)
    {
        ThrowZipError(*zip_get_error(m_archive.get()), Side::Reading);
    }
    return file;
}

void ZipReader::ReadThrough(std::uint64_t entry, std::vector<BYTE>* content)
{
    const zip_stat_t description = Describe(entry);
    const ZipFilePtr file = Open(entry, 0);

    // The checksum is tested by the read that finds the end.
    std::array<BYTE, 32 << 10> buffer;
    std::uint64_t total = 0;
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size()))
    {
        if (count < 0)
        {
            throw Damaged(description, zip_file_strerror(file.get()));
        }
        total += static_cast<std::uint64_t>(count);
        if (total > description.size)
        {
            throw Damaged(description, "it inflates beyond its declared size");
        }
        if (content)
        {
            content->insert(content->end(), buffer.begin(), buffer.begin() + count);
        }
    }
    if (total < description.size)
    {
        throw Damaged(description, "it is cut short");
    }
    m_isVerified[entry] = true;
}

} // namespace Platform
