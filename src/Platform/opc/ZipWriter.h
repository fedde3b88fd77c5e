// Collects the entries of a ZIP archive. Commit reads their content, writes the archive and renames it into place.
// The same entries give the same bytes: no entry carries the time of writing. Every failure is a PackageError.
#pragma once

#include "kernel/StopCheck.h"
#include "opc/TemporaryFile.h"
#include "opc/ZipReader.h"

#include <exception>

namespace Platform
{

class ZipWriter
{
public:
    explicit ZipWriter(const std::filesystem::path& file);
    ~ZipWriter();

    // An entry whose content is a stretch of `spool`, which must outlive the writer.
    void AddSpooled(const std::string& name, const TemporaryFile& spool, std::uint64_t offset, std::uint64_t size);

    // An entry of another archive, in the compressed form that it has there.
    void AddCopy(const std::string& name, const std::shared_ptr<ZipReader>& reader, std::uint64_t entry);

    void Commit();

    // Throws a PackageError, E_ABORT, once a stop signal has come (host/StopSignals.h): the sources ask as libzip reads
    // them, so that a stop also ends a long Commit.
    void ThrowIfStopped();

private:
    class Source;
    class SpooledSource;
    class CopiedSource;

    zip_uint64_t Add(const std::string& name, std::unique_ptr<Source> source);
    void Check(bool succeeded);

    StopCheck m_stopCheck;
    std::exception_ptr m_sourceFailure; // what a source could not throw through libzip
    std::vector<std::unique_ptr<Source>> m_sources;
    ZipArchivePtr m_archive;
};

} // namespace Platform
