// The file of a ZIP archive, as libzip reads it through a source of ours.
//
// To open an archive, libzip weighs every end record that it finds near the end of the file against the others,
// reading the directory that each one claims and the local headers that the directory names; records planted in a
// comment can make it read the same directory thousands of times. So while the archive opens, what has been read
// already may be read again only so much, and a stop signal (host/StopSignals.h) ends the reads. libzip drops a record
// whose weighing fails, and keeps the best that it has weighed. Once the archive is open, its reads are free.
//
// Open makes one, and the archive that it answers owns it through its source, to the archive's end.
#pragma once

#include "opc/ZipReader.h"

#include <cstdio>
#include <map>

namespace Platform
{

class ArchiveFile
{
public:
    // Throws a PackageError: E_ABORT where a stop signal came while the archive opened.
    static ZipArchivePtr Open(const std::filesystem::path& file, std::uint64_t size);

    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    ~ArchiveFile();

private:
    enum class Refusal
    {
        None,
        Rereading,
        Stopped,
    };

    ArchiveFile(const std::filesystem::path& file, std::uint64_t size);

    static zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) noexcept;
    zip_int64_t Obey(void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t Read(void* data, zip_uint64_t length);
    bool Admit(std::uint64_t length);
    std::uint64_t Cover(std::uint64_t start, std::uint64_t end);
    zip_int64_t Seek(void* data, zip_uint64_t length);
    zip_int64_t Describe(void* data, zip_uint64_t length);

    std::FILE* const m_file;
    const std::uint64_t m_size;
    std::uint64_t m_position = 0;
    std::uint64_t m_streamPosition = 0; // where the next read of the stream begins
    zip_error_t m_error;

    // While the archive opens: the ranges that have been read, each from its start to its end, and how much.
    bool m_isOpening = true;
    std::map<std::uint64_t, std::uint64_t> m_read;
    std::uint64_t m_readOnce = 0;
    std::uint64_t m_reread = 0;
    std::uint64_t m_reads = 0;
    Refusal m_refusal = Refusal::None;
};

} // namespace Platform
