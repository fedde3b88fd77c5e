// The file of a ZIP archive, as libzip reads it through a source of ours.
//
// To open an archive, libzip weighs every end record that it finds near the end of the file against the others,
// reading the directory that each one claims and the local headers that the directory names; records planted in a
// comment can make it read the same directory thousands of times, or set up one as large as the file each time. So an
// archive with more than a few end records there is refused as damaged, and so is one whose weighing reads again more
// than so much of what it has read: libzip would keep the best directory weighed until then, which the records
// weighed first could choose. A stop signal (host/StopSignals.h) ends the reads. Once the archive is open, its reads
// are free.
//
// Open makes one, and the archive that it answers owns it through its source, to the archive's end.
#pragma once

#include "opc/ZipReader.h"

#include <chrono>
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
        Damaged, // by its end records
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
    std::chrono::steady_clock::time_point m_nextStopCheck = std::chrono::steady_clock::time_point::min();
    Refusal m_refusal = Refusal::None;
};

} // namespace Platform
