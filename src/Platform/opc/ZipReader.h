// A ZIP archive open for reading, with the checks that make a hostile one harmless. Every failure is a PackageError.
#pragma once

#include "kernel/Types.h"
#include "opc/PackageError.h"

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace Platform
{

struct ZipDeleter
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

using ZipArchivePtr = std::unique_ptr<zip_t, ZipDeleter>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipDeleter>;

ZipArchivePtr OpenZipArchive(const std::filesystem::path& file, int flags, PackageError::Side side);
[[noreturn]] void ThrowZipError(const zip_error_t& error, PackageError::Side side);

class ZipReader
{
public:
    explicit ZipReader(const std::filesystem::path& file);

    std::uint64_t EntryCount() const { return m_isVerified.size(); }

    // The name lives as long as the reader. It is the entry's Unicode path where it has one, and otherwise the stored
    // bytes, but for a NUL, which libzip shows as a space.
    zip_stat_t Describe(std::uint64_t entry) const;

    // Appends the entry's content, which must have its declared size and checksum.
    void Inflate(std::uint64_t entry, std::vector<BYTE>& content);

    // The same checks without the content; each entry is checked once.
    void Verify(std::uint64_t entry);

    // The entry's bytes as they lie in the archive, through ReadSome.
    ZipFilePtr OpenCompressed(std::uint64_t entry) const;
    static std::size_t ReadSome(zip_file_t& file, std::span<BYTE> buffer);

private:
    void CheckDirectory(std::uint64_t fileSize) const;
    ZipFilePtr Open(std::uint64_t entry, zip_flags_t flags) const;
    void ReadThrough(std::uint64_t entry, std::vector<BYTE>* content);

    ZipArchivePtr m_archive;
    std::vector<bool> m_isVerified;
};

} // namespace Platform
