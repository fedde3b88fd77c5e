/*
 * Settles which file the pipeline reads: with no job given, the constructor writes the built-in
 * one under a random hidden name, and the destructor deletes that copy but never the user's file.
 */
#include "print-job/SpoolFile.h"

#include "common/FileError.h"
#include "opc/PackageError.h"
#include "print-job/BuiltInFiles.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

SpoolFile::SpoolFile(const Options& options, const std::filesystem::path& output,
                     const std::filesystem::path& outputFolder)
    : m_isCopy(options.job.empty()), m_path(options.job)
{
    if (m_isCopy)
    {
        char random[sizeof "01234567"];
        std::snprintf(random, sizeof random, "%08x", std::random_device()());
        m_path = outputFolder / (std::string(".built-in-job.xps.print-job-") + random + ".tmp");
        std::ofstream file(m_path, std::ios::binary);
        if (!(file << BuiltInJob() << std::flush))
        {
            // errno is read before RemoveCopy, whose own system calls may change it.
            const Platform::PackageError error =
                Platform::PackageError::FromErrno(errno, Platform::PackageError::Side::Writing);
            // No destructor runs for an object whose constructor throws, so the copy has to go
            // here.
            RemoveCopy();
            throw FileError(output, error.what());
        }
    }
}

SpoolFile::~SpoolFile()
{
    if (m_isCopy)
    {
        RemoveCopy();
    }
}

void SpoolFile::RemoveCopy() noexcept
{
    std::error_code ignored;
    remove(m_path, ignored);
}
