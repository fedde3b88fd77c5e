/*
 * Opens a ZIP archive through libzip and holds its entries to fixed limits. The constructor tests
 * what the directory declares, before any content is inflated, and ReadThrough later holds the
 * real content to the declared size, so the limits bind the data too. An entry that passes is
 * marked in m_isVerified, whose length also serves as the entry count. OpenCompressed and ReadSome
 * give raw bytes without these content checks, so a caller that relies on them calls Verify first.
 */
#include "opc/ZipReader.h"

#include "opc/ArchiveFile.h"
#include "opc/Package.h"

#include <array>
#include <cerrno>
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
        // zip_open gives only a code. This makes a full error of it, with the system's part taken
        // from errno where the code has one, as ThrowZipError needs both.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        ThrowZipError(error, side);
    }
    return archive;
}

// When writing, every failure but a lack of memory becomes a system error, and EIO stands in where
// libzip has none, as for ZIP_ER_INTERNAL. When reading, only a failed open with a system code
// does; the rest is blamed on the archive.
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
    m_archive = ArchiveFile::Open(file, fileSize);

    const auto entryCount = static_cast<std::uint64_t>(zip_get_num_entries(m_archive.get(), 0));
    if (entryCount > kMaxEntries)
    {
        throw PackageError(OPC_E_ZIP_UNSUPPORTEDARCHIVE, "more than " + std::to_string(kMaxEntries) + " parts");
    }
    // Must come before CheckDirectory, which loops up to EntryCount: with the vector still empty
    // it would check nothing.
    m_isVerified.resize(entryCount);
    CheckDirectory(fileSize);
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

// Reads the entry again even if it is verified. When this throws, `content` may already hold the
// blocks that came before the damage.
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

// May return less than the buffer holds; 0 means the end, so callers loop until then.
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
    // A file of 2 MB may thus inflate to 200 MB plus the allowance.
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
        // Entries that share no bytes cannot add up to more than the file. In a file of 1000
        // bytes, an entry of 600 leaves 400, so a second one of 500 is refused. Comparing before
        // subtracting keeps the unsigned budgets from wrapping.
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
    // A negative count is not zero, so an error enters the loop and is thrown there; only the end
    // of the entry leaves it.
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size()))
    {
        if (count < 0)
        {
            throw Damaged(description, zip_file_strerror(file.get()));
        }
        total += static_cast<std::uint64_t>(count);
        // Tested before the block is appended, so `content` never grows by more than the declared
        // size, which CheckDirectory has capped. With 40000 declared, totals of 32768 and 40000
        // pass, and one more byte throws.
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
    // Reached only when the end was read and the size is exact, so a failed entry stays unmarked
    // and is read again by the next Verify.
    m_isVerified[entry] = true;
}

} // namespace Platform
