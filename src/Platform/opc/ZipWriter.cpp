/*
 * Builds an archive from sources that libzip pulls while it closes the archive. Adding an entry
 * only registers it: Add keeps the source in m_sources and gives libzip a plain pointer to it.
 * Commit makes libzip call Source::Callback, which passes each command to the source. An exception
 * must not cross libzip's C code, so the callback stores it in m_sourceFailure, and Check throws
 * it again once the libzip call has failed.
 */
#include "opc/ZipWriter.h"

#include <algorithm>
#include <ctime>

namespace Platform
{
namespace
{

constexpr zip_uint32_t kDeflateLevel = 6;

// The first day that a ZIP archive can express. Its times are local times.
std::time_t EntryTime()
{
    // The month stays 0, January, and -1 lets mktime find out about summer time. Noon keeps a
    // shift of an hour from falling into 1979, which the format cannot hold.
    static const std::time_t time = [] {
        std::tm noon{};
        noon.tm_year = 1980 - 1900;
        noon.tm_mday = 1;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        return std::mktime(&noon);
    }();
    return time;
}

} // namespace

// The content of one entry, which holds no resource until libzip opens it.
class ZipWriter::Source
{
public:
    explicit Source(ZipWriter& writer) : m_writer(writer) {}
    virtual ~Source() = default;

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) noexcept
    {
        Source& source = *static_cast<Source*>(state);
        try
        {
            return source.Run(command, data, length);
        }
        catch (...)
        {
            // The -1 tells libzip that the command failed; the exception itself waits for Check.
            source.m_writer.m_sourceFailure = std::current_exception();
            return -1;
        }
    }

private:
    virtual void Describe(zip_stat_t& description) const = 0;
    virtual void Open() = 0;
    virtual std::size_t Read(std::span<BYTE> buffer) = 0;
    virtual void Close() {}

    zip_int64_t Run(zip_source_cmd_t command, void* data, zip_uint64_t length)
    {
        switch (command)
        {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_STAT:
            return Stat(*static_cast<zip_stat_t*>(data));
        case ZIP_SOURCE_OPEN:
            Open();
            return 0;
        case ZIP_SOURCE_READ:
            m_writer.ThrowIfStopped();
            return static_cast<zip_int64_t>(Read({static_cast<BYTE*>(data), length}));
        case ZIP_SOURCE_CLOSE:
            Close();
            return 0;
        case ZIP_SOURCE_ERROR:
            return ReportError(data, length);
        // The command to free the source ends here too: m_sources owns the object, so there is
        // nothing to do.
        default:
            return 0;
        }
    }

    zip_int64_t Stat(zip_stat_t& description) const
    {
        // Describe assigns `valid` outright and may overwrite the whole struct, so the time must
        // be set after it. Otherwise a copied entry would bring its old time along.
        Describe(description);
        description.mtime = EntryTime();
        description.valid |= ZIP_STAT_MTIME;
        return sizeof description;
    }

    // A general code is enough for libzip, since Check prefers the stored exception.
    static zip_int64_t ReportError(void* data, zip_uint64_t length)
    {
        zip_error_t error;
        zip_error_init_with_code(&error, ZIP_ER_INTERNAL);
        return zip_error_to_data(&error, data, length);
    }

    ZipWriter& m_writer;
};

class ZipWriter::SpooledSource final : public Source
{
public:
    SpooledSource(ZipWriter& writer, const TemporaryFile& spool, std::uint64_t offset, std::uint64_t size)
        : Source(writer), m_spool(spool), m_offset(offset), m_size(size)
    {}

private:
    void Describe(zip_stat_t& description) const override
    {
        description.size = m_size;
        description.valid = ZIP_STAT_SIZE;
    }

    void Open() override { m_position = 0; }

    std::size_t Read(std::span<BYTE> buffer) override
    {
        // A stretch of 40000 bytes read with a buffer of 32768 gives 32768, then 7232, then 0 for
        // the end.
        const std::size_t count = std::min<std::uint64_t>(buffer.size(), m_size - m_position);
        if (count > 0)
        {
            m_spool.Read(m_offset + m_position, buffer.first(count));
            m_position += count;
        }
        return count;
    }

    const TemporaryFile& m_spool;
    std::uint64_t m_offset;
    std::uint64_t m_size;
    std::uint64_t m_position = 0;
};

class ZipWriter::CopiedSource final : public Source
{
public:
    CopiedSource(ZipWriter& writer, std::shared_ptr<ZipReader> reader, std::uint64_t entry)
        : Source(writer), m_reader(std::move(reader)), m_entry(entry)
    {}

private:
    void Describe(zip_stat_t& description) const override
    {
        description = m_reader->Describe(m_entry);
        // The method, both sizes and the checksum let libzip take the bytes as already compressed.
        // The name and index from the other archive are left out.
        description.valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    }

    void Open() override { m_file = m_reader->OpenCompressed(m_entry); }
    std::size_t Read(std::span<BYTE> buffer) override { return ZipReader::ReadSome(*m_file, buffer); }
    void Close() override { m_file.reset(); }

    // Shared, because libzip reads the entry only in Commit, when the caller may have let go of
    // the reader.
    std::shared_ptr<ZipReader> m_reader;
    std::uint64_t m_entry;
    ZipFilePtr m_file;
};

ZipWriter::ZipWriter(const std::filesystem::path& file)
    : m_archive(OpenZipArchive(file, ZIP_CREATE | ZIP_TRUNCATE, PackageError::Side::Writing))
{}

// Members are destroyed in reverse order, so m_archive must stay declared after m_sources:
// discarding an archive that was not committed still calls the sources. The destructor stands here
// because Source is incomplete in the header.
ZipWriter::~ZipWriter() = default;

void ZipWriter::AddSpooled(const std::string& name, const TemporaryFile& spool, std::uint64_t offset,
                           std::uint64_t size)
{
    const zip_uint64_t index = Add(name, std::make_unique<SpooledSource>(*this, spool, offset, size));
    Check(zip_set_file_compression(m_archive.get(), index, ZIP_CM_DEFLATE, kDeflateLevel) == 0);
}

void ZipWriter::AddCopy(const std::string& name, const std::shared_ptr<ZipReader>& reader, std::uint64_t entry)
{
    // Has to happen now: the copy is never inflated, so damage would pass unnoticed into the new
    // archive.
    reader->Verify(entry);
    const zip_uint64_t index = Add(name, std::make_unique<CopiedSource>(*this, reader, entry));
    if (reader->Describe(entry).comp_method == ZIP_CM_STORE)
    {
        // libzip deflates by default, which suits an entry that is deflated already, but a stored
        // one would be compressed without this.
        Check(zip_set_file_compression(m_archive.get(), index, ZIP_CM_STORE, 0) == 0);
    }
}

void ZipWriter::Commit()
{
    // After a failure the archive is still open and m_archive discards it later. After success it
    // must be released, or it would be freed twice.
    Check(zip_close(m_archive.get()) == 0);
    static_cast<void>(m_archive.release()); // a close that succeeds frees the archive
}

void ZipWriter::ThrowIfStopped()
{
    if (m_stopCheck.HasStopped())
    {
        throw PackageError(E_ABORT, "was stopped while it was being written", PackageError::Side::Writing);
    }
}

zip_uint64_t ZipWriter::Add(const std::string& name, std::unique_ptr<Source> source)
{
    // Each source is a separate heap object, so the pointer given to libzip stays valid when the
    // vector grows.
    m_sources.push_back(std::move(source));
    zip_source_t* const handle = zip_source_function(m_archive.get(), Source::Callback, m_sources.back().get());
    Check(handle != nullptr);

    const zip_int64_t index = zip_file_add(m_archive.get(), name.c_str(), handle, ZIP_FL_ENC_GUESS);
    if (index < 0)
    {
        // libzip takes over the handle only when the call succeeds. It is freed before Check,
        // which throws.
        zip_source_free(handle);
    }
    Check(index >= 0);
    return static_cast<zip_uint64_t>(index);
}

void ZipWriter::Check(bool succeeded)
{
    // The stored exception goes first, so that a stop arrives as E_ABORT and not as a general ZIP
    // error.
    if (m_sourceFailure && !succeeded)
    {
        std::rethrow_exception(m_sourceFailure);
    }
    if (!succeeded)
    {
        ThrowZipError(*zip_get_error(m_archive.get()), PackageError::Side::Writing);
    }
}

} // namespace Platform
