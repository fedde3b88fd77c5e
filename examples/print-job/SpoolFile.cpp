#include "print-job/SpoolFile.h"

#include "common/FileError.h"
#include "print-job/BuiltInFiles.h"

#include <cerrno>
#include <fstream>
#include <random>

SpoolFile::SpoolFile(const Options& options) : m_isCopy(options.job.empty()), m_path(options.job)
{
    if (m_isCopy)
    {
        m_path = options.outputFolder / (".built-in-" + std::to_string(std::random_device()()) + ".xps");
        std::ofstream file(m_path, std::ios::binary);
        if (!(file << BuiltInJob() << std::flush))
        {
            const std::error_code error(errno, std::generic_category());
            RemoveCopy();
            throw FileError(options.outputFolder, "cannot spool the built-in job (" + error.message() + ")");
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
