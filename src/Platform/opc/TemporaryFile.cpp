#include "opc/TemporaryFile.h"

#include "host/StopSignals.h"
#include "kernel/CallHook.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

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

std::string NameBeside(const std::filesystem::path& output)
{
    char random[sizeof "01234567"];
    std::snprintf(random, sizeof random, "%08x", std::random_device()());
    return "." + output.filename().string() + "." + program_invocation_short_name + "-" + random + ".tmp";
}

PackageError Stopped()
{
    return PackageError(E_ABORT, "was stopped before it took its place", PackageError::Side::Writing);
}

// Held while files are moved into a folder, so that two programs that move a set each never interleave. The wait for
// it ends with a stop signal (host/StopSignals.h), which it throws as a failure. A folder that cannot be locked, as
// one that can be written but not read, is moved into all the same, as by one program alone.
class FolderLock
{
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : m_descriptor(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        constexpr std::chrono::milliseconds kLongestPause(20);
        for (std::chrono::milliseconds pause(1);
             m_descriptor >= 0 && flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
             pause = std::min(pause * 2, kLongestPause))
        {
            if (PlatformHost::HasStopped())
            {
                close(m_descriptor);
                throw Stopped();
            }
            std::this_thread::sleep_for(pause);
        }
    }

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    ~FolderLock()
    {
        if (m_descriptor >= 0)
        {
            close(m_descriptor); // which ends the lock
        }
    }

private:
    int m_descriptor;
};

// One move, and how to take it back.
struct Move
{
    const TemporaryFile::Placement* placement;
    bool hasExchanged; // the temporary file now holds what was in the output's place

    void Undo() const noexcept
    {
        const char* const file = placement->file.Path().c_str();
        const char* const output = placement->output.c_str();
        static_cast<void>(hasExchanged ? renameat2(AT_FDCWD, file, AT_FDCWD, output, RENAME_EXCHANGE)
                                       : std::rename(output, file));
    }
};

// A directory would be exchanged with the file, and then removed with it.
void CheckIsNoFolder(const std::filesystem::path& output)
{
    struct stat status
    {};
    if (lstat(output.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    {
        throw PackageError::FromErrno(EISDIR, PackageError::Side::Writing);
    }
}

// Where an exchange of names is not offered, the output is replaced, and cannot be put back.
Move Place(const TemporaryFile::Placement& placement)
{
    const char* const file = placement.file.Path().c_str();
    const char* const output = placement.output.c_str();
    if (const HRESULT result = RunCallHook("MoveFileEx"); FAILED(result))
    {
        throw PackageError(result, "the file cannot be put in its place", PackageError::Side::Writing);
    }
    if (renameat2(AT_FDCWD, file, AT_FDCWD, output, RENAME_EXCHANGE) == 0)
    {
        return {&placement, true};
    }
    CheckWrite((errno == ENOENT || errno == EINVAL) && std::rename(file, output) == 0);
    return {&placement, false};
}

} // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& output, Kind kind)
{
    // The rename would put a file in the place of a device or a pipe.
    if (std::error_code ignored; is_other(status(output, ignored)))
    {
        throw PackageError(E_ACCESSDENIED, "not a regular file", PackageError::Side::Writing);
    }

    do
    {
        m_path = output.parent_path() / NameBeside(output);
        m_file = std::fopen(m_path.c_str(), "w+bxe");
    } while (!m_file && errno == EEXIST);
    CheckWrite(m_file != nullptr);

    if (kind == Kind::Unnamed)
    {
        std::remove(m_path.c_str());
        m_path.clear();
    }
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
    const Placement placement[] = {{*this, output}};
    MoveTogether(placement);
}

void TemporaryFile::MoveTogether(std::span<const Placement> placements)
{
    if (placements.empty())
    {
        return;
    }
    std::set<std::filesystem::path> folders;
    for (const Placement& placement : placements)
    {
        folders.insert(placement.output.parent_path());
    }
    std::vector<std::unique_ptr<FolderLock>> locks; // in the order of their names, which all programs share
    try
    {
        for (const std::filesystem::path& folder : folders)
        {
            locks.push_back(std::make_unique<FolderLock>(folder));
        }
    }
    catch (const PackageError& error)
    {
        throw PlacementError(error, placements.front().output);
    }

    if (!PlatformHost::RunUnlessStopped([placements] { PutInPlace(placements); }))
    {
        throw PlacementError(Stopped(), placements.front().output);
    }
}

// A stop signal that comes meanwhile waits until every file is in place, or back in its own.
void TemporaryFile::PutInPlace(std::span<const Placement> placements)
{
    std::vector<Move> moves;
    moves.reserve(placements.size());
    for (const Placement& placement : placements)
    {
        try
        {
            if (placement.file.m_path.empty())
            {
                throw PackageError::FromErrno(ENOENT, PackageError::Side::Writing);
            }
            placement.file.Close();
            CheckIsNoFolder(placement.output);
            moves.push_back(Place(placement));
        }
        catch (const PackageError& error)
        {
            std::for_each(moves.rbegin(), moves.rend(), [](const Move& move) { move.Undo(); });
            throw PlacementError(error, placement.output);
        }
    }

    // What the outputs held before is gone only now.
    for (const Move& move : moves)
    {
        TemporaryFile& file = move.placement->file;
        if (move.hasExchanged)
        {
            std::remove(file.m_path.c_str());
        }
        file.m_path.clear();
    }
}

} // namespace Platform
