// The file of a ZIP archive, as libzip reads it through a source of ours.
//
// To open an archive, libzip weighs every end record that it finds near the end of the file against the others,
// reading the directory that each one claims and the local headers that the directory names. Records planted there
// could make it read a directory thousands of times, set up one as large as the file each time, or choose a directory
// that other readers do not see, as libzip keeps the first of two that weigh the same. So libzip is shown only the last
// end record, which is the archive's for every other reader: the others are disguised among the parts' data, and one
// in the directory, where disguising it would change what libzip reads, damages the archive. A stop signal
// (host/StopSignals.h) ends the reads while the archive opens; once it is open, its reads are free.
//
// Open makes one, and the archive that it answers owns it through its source, to the archive's end.
#pragma once

#include "kernel/StopCheck.h"
#include "opc/ZipReader.h"

#include <cstdio>
#include <optional>
#include <string_view>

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
    ArchiveFile(const std::filesystem::path& file, std::uint64_t size);

    static zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) noexcept;
    zip_int64_t Obey(void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t Read(void* data, zip_uint64_t length);
    bool HasStopped();
    bool ShowOnlyTheLastEndRecord(char* bytes, std::size_t count);
    std::optional<std::uint64_t> StartOfClaim(std::string_view tail, std::size_t record);
    zip_int64_t Seek(void* data, zip_uint64_t length);
    zip_int64_t Describe(void* data, zip_uint64_t length);

    std::FILE* const m_file;
    const std::uint64_t m_size;
    std::uint64_t m_position = 0;
    std::uint64_t m_streamPosition = 0; // where the next read of the stream begins
    zip_error_t m_error;

    bool m_isOpening = true;
    bool m_isStopped = false;
    bool m_isDamaged = false;
    StopCheck m_stopCheck;
};

} // namespace Platform
