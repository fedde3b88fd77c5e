#include "opc/TemporaryFile.h"

#include "kernel/CallHook.h"
#include "opc/PackageError.h"

#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>

namespace Platform
{
namespace
{

void CheckWrite(bool succeeded)
{
    if (!succeeded)
    {
        throw PackageError::FromErrno(errno, PackageError::Side::Writing);
    }
}

} // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& output)
{
    // The rename would put a file in the place of a device or a pipe.
    if (std::error_code ignored; is_other(status(output, ignored)))
    {
        throw PackageError(E_ACCESSDENIED, "not a regular file", PackageError::Side::Writing);
    }

    do
    {
        m_path = output.parent_path() / (".nv-" + std::to_string(std::random_device()()) + ".tmp");
        m_file = std::fopen(m_path.c_str(), "w+bxe");
    } while (!m_file && errno == EEXIST);
    CheckWrite(m_file != nullptr);
}

TemporaryFile::~TemporaryFile()
{
    if (m_file)
    {
        std::fclose(m_file);
    }
    if (!m_path.empty())
    {
        std::remove(m_path.c_str());
    }
}

void TemporaryFile::Append(std::span<const BYTE> bytes)
{
    if (const HRESULT result = RunCallHook("WriteFile"); FAILED(result))
    {
        throw PackageError(result, "the file cannot be written", PackageError::Side::Writing);
    }
    if (!m_file)
    {
        throw PackageError::FromErrno(EBADF, PackageError::Side::Writing);
    }
    CheckWrite(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size());
    m_size += bytes.size();
}

void TemporaryFile::Read(std::uint64_t offset, std::span<BYTE> bytes) const
{
    CheckWrite(std::fflush(m_file) == 0);
    errno = EIO; // a short read sets none
    CheckWrite(
        std::cmp_equal(pread(fileno(m_file), bytes.data(), bytes.size(), static_cast<off_t>(offset)), bytes.size()));
}

void TemporaryFile::Close()
{
    CheckWrite(!m_file || std::fclose(std::exchange(m_file, nullptr)) == 0);
}

void TemporaryFile::MoveTo(const std::filesystem::path& output)
{
    Close();
    CheckWrite(std::rename(m_path.c_str(), output.c_str()) == 0);
    m_path.clear();
}

} // namespace Platform
