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
#include <climits>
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

// The longest start of `text` that has no more than `size` bytes and ends where a UTF-8 character does.
std::string_view StartOf(std::string_view text, std::size_t size)
{
    if (text.size() <= size)
    {
        return text;
    }
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
    {
        --size;
    }
    return text.substr(0, size);
}

// The ZIP library writes a package beside its name first, under that name and a further ending of 7 bytes.
constexpr std::size_t kZipEnding = sizeof ".XXXXXX" - 1;
constexpr std::size_t kLongestProgramName = 64;

// Within the longest name of a file also with the ZIP library's ending: a long output's name is shortened for it.
std::string NameBeside(const std::filesystem::path& output)
{
    char random[sizeof "01234567"];
    std::snprintf(random, sizeof random, "%08x", std::random_device()());
    const std::string program(StartOf(program_invocation_short_name, kLongestProgramName));
    const std::string ending = "." + program + "-" + random + ".tmp";
    const std::string name = output.filename().string();
    constexpr std::string_view kHidden = ".";
    return std::string(kHidden) + std::string(StartOf(name, NAME_MAX - kZipEnding - kHidden.size() - ending.size())) +
           ending;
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

// A file system that offers neither answers one of these.
bool IsNotOffered(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM || error == EMLINK;
}

// The exchange of two names, as renameat2 does it. A failure that a host wants makes it one that is not offered.
bool ExchangeNames(const char* file, const char* output)
{
    if (FAILED(RunCallHook("ExchangeNames")))
    {
        errno = EINVAL;
        return false;
    }
    return renameat2(AT_FDCWD, file, AT_FDCWD, output, RENAME_EXCHANGE) == 0;
}

// Links `file` to a new name beside `output`, named like a temporary file; empty where it cannot be linked.
std::filesystem::path LinkBeside(const char* file, const std::filesystem::path& output)
{
    for (;;)
    {
        std::filesystem::path second = output.parent_path() / NameBeside(output);
        if (link(file, second.c_str()) == 0)
        {
            return second;
        }
        if (errno != EEXIST)
        {
            return {};
        }
    }
}

// Whether the file system links files: the temporary file, which is this program's own, can be linked.
bool LinksFiles(const char* file, const std::filesystem::path& output)
{
    const std::filesystem::path probe = LinkBeside(file, output);
    return !probe.empty() && std::remove(probe.c_str()) == 0;
}

// A second name for the file that `output` names, beside it and named like a temporary file; empty where there is
// no such file, or where the file system links no files. The kernel may also refuse to link a file of another user,
// where the file system links others: that file is not replaced, as it could not be put back.
std::filesystem::path KeepUnderSecondName(const char* file, const std::filesystem::path& output)
{
    if (FAILED(RunCallHook("LinkFile")))
    {
        return {};
    }
    std::filesystem::path second = LinkBeside(output.c_str(), output);
    if (const int error = errno; second.empty() && error != ENOENT)
    {
        if (!IsNotOffered(error) || LinksFiles(file, output))
        {
            throw PackageError::FromErrno(error, PackageError::Side::Writing);
        }
    }
    return second;
}

// One move, and how to take it back.
struct Move
{
    enum class Kind
    {
        Exchanged, // the temporary file now holds what was in the output's place
        Kept,      // what was there has a second name until every move has succeeded
        Replaced,  // by a file system that can neither exchange names nor link files; what was there is gone
        New,       // nothing was there
    };

    const TemporaryFile::Placement* placement;
    Kind kind;
    std::filesystem::path kept;

    void Undo() const noexcept
    {
        const char* const file = placement->file.Path().c_str();
        const char* const output = placement->output.c_str();
        switch (kind)
        {
        case Kind::Exchanged:
            static_cast<void>(renameat2(AT_FDCWD, file, AT_FDCWD, output, RENAME_EXCHANGE));
            break;
        case Kind::Kept:
            static_cast<void>(std::rename(kept.c_str(), output));
            break;
        case Kind::Replaced:
            break; // the new file is better than none
        case Kind::New:
            static_cast<void>(std::rename(output, file));
            break;
        }
    }

    // What the output held before is gone only now.
    void Finish() const noexcept
    {
        if (kind == Kind::Exchanged)
        {
            std::remove(placement->file.Path().c_str());
        }
        else if (kind == Kind::Kept)
        {
            std::remove(kept.c_str());
        }
    }
};

// The rename would put a file in the place of a device or a pipe.
void CheckIsNoDevice(const std::filesystem::path& output)
{
    if (std::error_code ignored; is_other(status(output, ignored)))
    {
        throw PackageError(E_ACCESSDENIED, "not a regular file", PackageError::Side::Writing);
    }
}

// Before any file moves, so that none does when one cannot go: a directory would be exchanged with the file, and
// then removed with it, and the file itself must still be there.
void CheckPlace(const TemporaryFile::Placement& placement)
{
    struct stat status
    {};
    CheckWrite(lstat(placement.file.Path().c_str(), &status) == 0);
    if (lstat(placement.output.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    {
        throw PackageError::FromErrno(EISDIR, PackageError::Side::Writing);
    }
    CheckIsNoDevice(placement.output);
}

// Where names cannot be exchanged, what the output held keeps a second name; where files cannot be linked either, it
// is replaced, and cannot be put back.
Move Place(const TemporaryFile::Placement& placement)
{
    const char* const file = placement.file.Path().c_str();
    const char* const output = placement.output.c_str();
    if (const HRESULT result = RunCallHook("MoveFileEx"); FAILED(result))
    {
        throw PackageError(result, "the file cannot be put in its place", PackageError::Side::Writing);
    }
    if (ExchangeNames(file, output))
    {
        return {&placement, Move::Kind::Exchanged, {}};
    }
    CheckWrite(errno == ENOENT || IsNotOffered(errno));

    struct stat status
    {};
    const bool isThere = lstat(output, &status) == 0;
    const std::filesystem::path kept = isThere ? KeepUnderSecondName(file, placement.output) : std::filesystem::path();
    if (std::rename(file, output) != 0)
    {
        const int error = errno;
        if (!kept.empty())
        {
            std::remove(kept.c_str());
        }
        throw PackageError::FromErrno(error, PackageError::Side::Writing);
    }
    return {&placement, isThere ? (kept.empty() ? Move::Kind::Replaced : Move::Kind::Kept) : Move::Kind::New, kept};
}

} // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& output, Kind kind)
{
    CheckIsNoDevice(output);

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
    for (const Placement& placement : placements)
    {
        try
        {
            if (placement.file.m_path.empty())
            {
                throw PackageError::FromErrno(ENOENT, PackageError::Side::Writing);
            }
            placement.file.Close();
            CheckPlace(placement);
        }
        catch (const PackageError& error)
        {
            throw PlacementError(error, placement.output);
        }
    }

    std::vector<Move> moves;
    moves.reserve(placements.size());
    for (const Placement& placement : placements)
    {
        try
        {
            moves.push_back(Place(placement));
        }
        catch (const PackageError& error)
        {
            std::for_each(moves.rbegin(), moves.rend(), [](const Move& move) { move.Undo(); });
            throw PlacementError(error, placement.output);
        }
    }

    for (const Move& move : moves)
    {
        move.Finish();
        move.placement->file.m_path.clear();
    }
}

} // namespace Platform
