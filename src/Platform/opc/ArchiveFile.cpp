#include "opc/ArchiveFile.h"

#include "host/StopSignals.h"
#include "kernel/CallHook.h"

#include <cerrno>
#include <chrono>
#include <new>
#include <string_view>

namespace Platform
{
namespace
{

using Side = PackageError::Side;

// An end record is the signature and 18 bytes more; libzip weighs every one that fits before the end of the file.
constexpr std::string_view kEndRecordSignature = "PK\5\6";
constexpr std::size_t kEndRecordLength = 22;

constexpr std::uint64_t kReadsBetweenStopChecks = 1024;
constexpr std::chrono::milliseconds kLongestTimeBetweenStopChecks(10);
constexpr std::uint64_t kUnknownPosition = UINT64_MAX;

// Disguises every end record in the bytes but the last, so that libzip finds none of them.
void HideAllButTheLastEndRecord(char* bytes, std::size_t count)
{
    const std::string_view text(bytes, count);
    const std::size_t last =
        count < kEndRecordLength ? text.npos : text.rfind(kEndRecordSignature, count - kEndRecordLength);
    for (std::size_t at = text.find(kEndRecordSignature); at < last; at = text.find(kEndRecordSignature, at + 1))
    {
        bytes[at] = '\0';
    }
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
    self.m_isOpening = false;
    if (!archive)
    {
        zip_source_free(source);
    }

    if (isStopped)
    {
        throw PackageError(E_ABORT, "was stopped while it was being opened");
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

    // libzip looks for end records in one read of the end of the file, which this serves whole. Other readers take the
    // last, which libzip takes too where it finds no other.
    if (m_isOpening && m_position == m_size)
    {
        HideAllButTheLastEndRecord(static_cast<char*>(data), count);
    }
    return static_cast<zip_int64_t>(count);
}

// Whether a stop signal has come while the archive opens, which libzip may make long, also between two reads.
bool ArchiveFile::HasStopped()
{
    if (const auto now = std::chrono::steady_clock::now();
        m_reads++ % kReadsBetweenStopChecks == 0 || now >= m_nextStopCheck)
    {
        m_nextStopCheck = now + kLongestTimeBetweenStopChecks;
        m_isStopped = m_isStopped || PlatformHost::HasStopped();
    }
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
