#include "opc/ArchiveFile.h"

#include "kernel/CallHook.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
namespace
{

using Side = PackageError::Side;

// An end record is the signature and 18 bytes more; libzip weighs every one that fits before the end of the file.
// Where a Zip64 locator stands just before the one that it takes, the Zip64 end record that the locator names gives
// the place of the directory.
constexpr std::string_view kEndRecordSignature = "PK\5\6";
constexpr std::size_t kEndRecordLength = 22;
constexpr std::string_view kZip64LocatorSignature = "PK\6\7";
constexpr std::size_t kZip64LocatorLength = 20;
constexpr std::size_t kZip64EndOffsetInLocator = 8;
constexpr std::string_view kZip64EndSignature = "PK\6\6";
constexpr std::size_t kZip64EndLength = 56;

// A field that the end record and the Zip64 end record share: where the first has it and in how many bytes, and where
// the second has it, in eight.
struct SharedField
{
    std::size_t inEndRecord;
    std::size_t width;
    std::size_t inZip64End;
};

constexpr SharedField kEntryCount{10, 2, 32};
constexpr SharedField kDirectorySize{12, 4, 40};
constexpr SharedField kDirectoryOffset{16, 4, 48};
constexpr SharedField kSharedFields[] = {kEntryCount, kDirectorySize, kDirectoryOffset};

constexpr std::uint64_t kUnknownPosition = UINT64_MAX;

std::uint64_t LittleEndian(std::string_view bytes)
{
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
    {
        value = value << 8 | static_cast<unsigned char>(*byte);
    }
    return value;
}

} // namespace

ZipArchivePtr ArchiveFile::Open(const std::filesystem::path& file, std::uint64_t size)
{
    std::unique_ptr<ArchiveFile> owned(new ArchiveFile(file, size));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const source = zip_source_function_create(&Serve, owned.get(), &error);
    if (!source)
    {
        ThrowZipError(error, Side::Reading);
    }
    ArchiveFile& self = *owned.release();
    ZipArchivePtr archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    const bool isStopped = self.m_isStopped;
    const bool isDamaged = self.m_isDamaged;
    self.m_isOpening = false;
    if (!archive)
    {
        zip_source_free(source);
    }

    if (isStopped)
    {
        throw PackageError(E_ABORT, "was stopped while it was being opened");
    }
    if (isDamaged)
    {
        throw PackageError(OPC_E_ZIP_CORRUPTED_ARCHIVE,
                           "the ZIP archive is damaged (its end records do not agree with its directory)");
    }
    if (!archive)
    {
        ThrowZipError(error, Side::Reading);
    }
    return archive;
}

ArchiveFile::ArchiveFile(const std::filesystem::path& file, std::uint64_t size)
    : m_file(std::fopen(file.c_str(), "rbe")), m_size(size)
{
    if (!m_file)
    {
        throw PackageError::FromErrno(errno, Side::Reading);
    }
    zip_error_init(&m_error);
}

ArchiveFile::~ArchiveFile()
{
    std::fclose(m_file);
    zip_error_fini(&m_error);
}

// libzip calls this from C, which no exception may cross: a read that runs out of memory fails as libzip's own would.
zip_int64_t ArchiveFile::Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) noexcept
{
    ArchiveFile& file = *static_cast<ArchiveFile*>(state);
    try
    {
        return file.Obey(data, length, command);
    }
    catch (const std::bad_alloc&)
    {
        zip_error_set(&file.m_error, ZIP_ER_MEMORY, 0);
        return -1;
    }
}

zip_int64_t ArchiveFile::Obey(void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    switch (command)
    {
    case ZIP_SOURCE_OPEN:
        m_position = 0;
        return 0;
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_READ:
        return Read(data, length);
    case ZIP_SOURCE_SEEK:
        return Seek(data, length);
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(m_position);
    case ZIP_SOURCE_STAT:
        return Describe(data, length);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0; // an empty file is no archive
    case ZIP_SOURCE_FREE:
        delete this;
        return 0;
    default:
        zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_int64_t ArchiveFile::Read(void* data, zip_uint64_t length)
{
    length = std::min(length, m_size - std::min(m_position, m_size));
    if (m_isOpening && HasStopped())
    {
        zip_error_set(&m_error, ZIP_ER_READ, ECANCELED);
        return -1;
    }
    // A seek of the stream, even to where it stands, costs a call of the system.
    if (FAILED(RunCallHook("ReadFile")) ||
        (m_position != m_streamPosition && fseeko(m_file, static_cast<off_t>(m_position), SEEK_SET) != 0))
    {
        zip_error_set(&m_error, ZIP_ER_READ, EIO);
        m_streamPosition = kUnknownPosition;
        return -1;
    }
    const std::size_t count = std::fread(data, 1, length, m_file);
    if (count < length && std::ferror(m_file))
    {
        zip_error_set(&m_error, ZIP_ER_READ, errno);
        m_streamPosition = kUnknownPosition;
        return -1;
    }
    m_position += count;
    m_streamPosition = m_position;

    // libzip looks for end records in one read of the end of the file, which this serves whole.
    if (m_isOpening && m_position == m_size && !ShowOnlyTheLastEndRecord(static_cast<char*>(data), count))
    {
        m_isDamaged = true;
        zip_error_set(&m_error, ZIP_ER_READ, ECANCELED);
        return -1;
    }
    return static_cast<zip_int64_t>(count);
}

// Other readers take the last end record, which libzip takes too where it finds no other. So the others are disguised
// where they stand among the parts' data, which nothing reads while the archive opens; one that stands among what
// libzip reads for the last, from the start of its directory on, damages the archive, and so does a last record that
// claims no directory just before it.
bool ArchiveFile::ShowOnlyTheLastEndRecord(char* bytes, std::size_t count)
{
    const std::string_view tail(bytes, count);
    if (count < kEndRecordLength)
    {
        return true;
    }
    const std::size_t last = tail.rfind(kEndRecordSignature, count - kEndRecordLength);
    if (last == tail.npos)
    {
        return true;
    }
    const std::uint64_t tailStart = m_size - count;
    const std::optional<std::uint64_t> claim = StartOfClaim(tail, last);
    if (!claim)
    {
        return false;
    }
    const std::size_t claimed = *claim < tailStart ? 0 : *claim - tailStart;
    for (std::size_t at = tail.find(kEndRecordSignature); at < last; at = tail.find(kEndRecordSignature, at + 1))
    {
        if (at >= claimed)
        {
            return false;
        }
        bytes[at] = '\0';
    }
    return true;
}

// Where the directory begins that the end record at `record` of the tail claims, and with it what libzip reads for
// the record. The directory must end where the record begins, or for Zip64 where the Zip64 end record does that the
// locator before the record names: other readers take a directory that ends elsewhere for one moved by bytes put in
// front of the archive, where libzip does not. A Zip64 archive's end record must give each of its fields in full, or
// leave it to the Zip64 end record, as some readers take it from one and some from the other. None where the record
// claims no such directory.
std::optional<std::uint64_t> ArchiveFile::StartOfClaim(std::string_view tail, std::size_t record)
{
    const auto field = [&](std::string_view bytes, std::size_t at, std::size_t width) {
        return LittleEndian(bytes.substr(at, width));
    };
    const std::uint64_t recordStart = m_size - tail.size() + record;
    std::uint64_t directoryEnd = recordStart;
    std::uint64_t directory = field(tail, record + kDirectoryOffset.inEndRecord, kDirectoryOffset.width);
    std::uint64_t size = field(tail, record + kDirectorySize.inEndRecord, kDirectorySize.width);
    if (record >= kZip64LocatorLength && tail.substr(record - kZip64LocatorLength).starts_with(kZip64LocatorSignature))
    {
        directoryEnd = field(tail, record - kZip64LocatorLength + kZip64EndOffsetInLocator, 8);
        std::string zip64End(kZip64EndLength, '\0');
        m_streamPosition = kUnknownPosition;
        if (directoryEnd > m_size - zip64End.size() ||
            fseeko(m_file, static_cast<off_t>(directoryEnd), SEEK_SET) != 0 ||
            std::fread(zip64End.data(), 1, zip64End.size(), m_file) != zip64End.size() ||
            !zip64End.starts_with(kZip64EndSignature))
        {
            return std::nullopt;
        }
        for (const SharedField& shared : kSharedFields)
        {
            const std::uint64_t given = field(tail, record + shared.inEndRecord, shared.width);
            const std::uint64_t left = (std::uint64_t{1} << (8 * shared.width)) - 1;
            if (given != left && given != field(zip64End, shared.inZip64End, 8))
            {
                return std::nullopt;
            }
        }
        directory = field(zip64End, kDirectoryOffset.inZip64End, 8);
        size = field(zip64End, kDirectorySize.inZip64End, 8);
    }
    if (size > directoryEnd || directory != directoryEnd - size)
    {
        return std::nullopt;
    }
    return directory;
}

// Whether a stop signal has come while the archive opens, which libzip may make long, also between two reads.
bool ArchiveFile::HasStopped()
{
    m_isStopped = m_isStopped || m_stopCheck.HasStopped();
    return m_isStopped;
}

zip_int64_t ArchiveFile::Seek(void* data, zip_uint64_t length)
{
    const zip_int64_t position = zip_source_seek_compute_offset(m_position, m_size, data, length, &m_error);
    if (position < 0)
    {
        return -1;
    }
    m_position = static_cast<std::uint64_t>(position);
    return 0;
}

zip_int64_t ArchiveFile::Describe(void* data, zip_uint64_t length)
{
    zip_stat_t* const description = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
    if (!description)
    {
        return -1;
    }
    zip_stat_init(description);
    description->size = m_size;
    description->valid |= ZIP_STAT_SIZE;
    return sizeof(zip_stat_t);
}

} // namespace Platform
