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

// What has been read may be read again as often as weighs the true directory against two rivals, and a little more.
constexpr std::uint64_t kRereadRatio = 2;
constexpr std::uint64_t kRereadAllowance = 1 << 20;

// libzip weighs each end record that it finds in the file's last 64 KiB, at a cost that may grow with the file even
// where it reads nothing more. A sound archive has one there, or a few where its last parts hold archives.
constexpr std::string_view kEndRecordSignature = "PK\5\6";
constexpr std::size_t kMostEndRecords = 16;

constexpr std::uint64_t kReadsBetweenStopChecks = 1024;
constexpr std::chrono::milliseconds kLongestTimeBetweenStopChecks(10);
constexpr std::uint64_t kUnknownPosition = UINT64_MAX;

std::size_t EndRecordsIn(std::string_view bytes)
{
    std::size_t count = 0;
    for (std::size_t at = bytes.find(kEndRecordSignature); at != bytes.npos;
         at = bytes.find(kEndRecordSignature, at + 1))
    {
        ++count;
    }
    return count;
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
    const Refusal refusal = self.m_refusal;
    self.m_read.clear();
    self.m_isOpening = false;
    if (!archive)
    {
        zip_source_free(source);
    }

    if (refusal == Refusal::Stopped)
    {
        throw PackageError(E_ABORT, "was stopped while it was being opened");
    }
    // libzip keeps the best directory that it weighed before a refusal, which need not be the one that it would take.
    if (refusal == Refusal::Damaged)
    {
        throw PackageError(OPC_E_ZIP_CORRUPTED_ARCHIVE,
                           "the ZIP archive is damaged (it claims its directory over and over)");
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
    if (m_isOpening && !Admit(length))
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

    // The end of the file, where libzip looks for the end records.
    if (m_isOpening && m_position == m_size &&
        EndRecordsIn(std::string_view(static_cast<const char*>(data), count)) > kMostEndRecords)
    {
        m_refusal = Refusal::Damaged;
        zip_error_set(&m_error, ZIP_ER_READ, ECANCELED);
        return -1;
    }
    return static_cast<zip_int64_t>(count);
}

// Whether a read of so many bytes from the position may go ahead while the archive opens.
bool ArchiveFile::Admit(std::uint64_t length)
{
    // libzip may work long between two reads, so the stop signal is looked for after a time as well.
    if (const auto now = std::chrono::steady_clock::now();
        m_reads++ % kReadsBetweenStopChecks == 0 || now >= m_nextStopCheck)
    {
        m_nextStopCheck = now + kLongestTimeBetweenStopChecks;
        if (PlatformHost::HasStopped())
        {
            m_refusal = Refusal::Stopped;
        }
    }
    if (m_refusal == Refusal::None &&
        (m_reread += Cover(m_position, m_position + length)) > kRereadAllowance + kRereadRatio * m_readOnce)
    {
        m_refusal = Refusal::Damaged;
    }
    return m_refusal == Refusal::None;
}

// Adds the range to what has been read, and answers how much of it had been read before. It joins the range before it
// where the two meet, as when a read follows the last, and takes in those that it reaches.
std::uint64_t ArchiveFile::Cover(std::uint64_t start, std::uint64_t end)
{
    auto joined = m_read.upper_bound(start);
    if (joined == m_read.begin() || std::prev(joined)->second < start)
    {
        joined = m_read.emplace_hint(joined, start, start);
    }
    else
    {
        --joined;
    }
    std::uint64_t before = std::min(end, joined->second) - start;
    for (auto next = std::next(joined); next != m_read.end() && next->first <= end; next = m_read.erase(next))
    {
        before += std::min(end, next->second) - next->first;
        joined->second = std::max(joined->second, next->second);
    }
    joined->second = std::max(joined->second, end);
    m_readOnce += end - start - before;
    return before;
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
