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
#include <iterator>
#include <map>
#include <memory>
#include <random>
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
std::string NameBeside(const std::string& name)
{
    char random[sizeof "01234567"];
    std::snprintf(random, sizeof random, "%08x", std::random_device()());
    const std::string program(StartOf(program_invocation_short_name, kLongestProgramName));
    const std::string ending = "." + program + "-" + random + ".tmp";
    constexpr std::string_view kHidden = ".";
    return std::string(kHidden) + std::string(StartOf(name, NAME_MAX - kZipEnding - kHidden.size() - ending.size())) +
           ending;
}

PackageError Stopped()
{
    return PackageError(E_ABORT, "was stopped before it took its place", PackageError::Side::Writing);
}

// A host may fail the calls below: E_NOTIMPL stands for a call that the file system does not offer, which then
// answers `notOffered`, and any other failure for an input/output error.
bool Fails(std::string_view call, int notOffered = EINVAL)
{
    const HRESULT result = RunCallHook(call);
    if (SUCCEEDED(result))
    {
        return false;
    }
    errno = result == E_NOTIMPL ? notOffered : EIO;
    return true;
}

// What flock answers for a folder that cannot be locked at all: EBADF for the descriptor of one that can be written
// but not read, which only walks to it, ENOLCK for a file system without locks, as NFS whose lock service cannot be
// reached, and the others for one that offers no flock.
constexpr int kUnlockableFolder[] = {EBADF, ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL};

// Held while files are moved into a folder, so that two programs that move a set each never interleave. The wait for
// it ends with a stop signal (host/StopSignals.h), which it throws as a failure. A folder that cannot be locked at all
// is moved into all the same, as by one program alone; any other failure of the lock is thrown, naming the folder, for
// it may be a lock that another program holds.
class FolderLock
{
public:
    explicit FolderLock(const OutputFolder& folder) : m_descriptor(folder.Descriptor())
    {
        constexpr std::chrono::milliseconds kLongestPause(20);
        std::chrono::milliseconds pause(1);
        for (; Fails("LockFolder", ENOLCK) || flock(m_descriptor, LOCK_EX | LOCK_NB) != 0;
             pause = std::min(pause * 2, kLongestPause))
        {
            if (const int error = errno; error != EWOULDBLOCK)
            {
                if (std::ranges::find(kUnlockableFolder, error) == std::end(kUnlockableFolder))
                {
                    throw OutputFolder::Failure(error, "lock", folder.Spelling());
                }
                m_descriptor = -1;
                return;
            }
            if (PlatformHost::HasStopped())
            {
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
            flock(m_descriptor, LOCK_UN);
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

// The exchange of two names in one folder, as renameat2 does it.
bool ExchangeNames(const OutputFolder& folder, const std::string& file, const std::string& output)
{
    const int descriptor = folder.Descriptor();
    return !Fails("ExchangeNames") &&
           renameat2(descriptor, file.c_str(), descriptor, output.c_str(), RENAME_EXCHANGE) == 0;
}

bool Rename(const OutputFolder& folder, const std::string& from, const std::string& to)
{
    const int descriptor = folder.Descriptor();
    return !Fails("RenameFile") && renameat(descriptor, from.c_str(), descriptor, to.c_str()) == 0;
}

void Remove(const OutputFolder& folder, const std::string& name) noexcept
{
    unlinkat(folder.Descriptor(), name.c_str(), 0);
}

// Links `file` to a new name beside `output`, named like a temporary file; empty where it cannot be linked.
std::string LinkBeside(const OutputFolder& folder, const std::string& file, const std::string& output)
{
    for (;;)
    {
        std::string second = NameBeside(output);
        if (linkat(folder.Descriptor(), file.c_str(), folder.Descriptor(), second.c_str(), 0) == 0)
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
bool LinksFiles(const OutputFolder& folder, const std::string& file, const std::string& output)
{
    const std::string probe = LinkBeside(folder, file, output);
    return !probe.empty() && unlinkat(folder.Descriptor(), probe.c_str(), 0) == 0;
}

// A second name for the file that `output` names, beside it and named like a temporary file; empty where there is
// no such file, or where the file system links no files. The kernel may also refuse to link a file of another user,
// where the file system links others: that file is not replaced, as it could not be put back.
std::string KeepUnderSecondName(const OutputFolder& folder, const std::string& file, const std::string& output)
{
    if (FAILED(RunCallHook("LinkFile")))
    {
        return {};
    }
    std::string second = LinkBeside(folder, output, output);
    if (const int error = errno; second.empty() && error != ENOENT)
    {
        if (!IsNotOffered(error) || LinksFiles(folder, file, output))
        {
            throw PackageError::FromErrno(error, PackageError::Side::Writing);
        }
    }
    return second;
}

// The name of an output in its file's folder.
std::string NameOf(const std::filesystem::path& output)
{
    return output.filename().string();
}

// The rename would put a file in the place of a device or a pipe.
void CheckIsNoDevice(const OutputFolder& folder, const std::string& name)
{
    struct stat status
    {};
    if (fstatat(folder.Descriptor(), name.c_str(), &status, 0) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode))
    {
        throw PackageError(E_ACCESSDENIED, "not a regular file", PackageError::Side::Writing);
    }
}

// In a folder with the sticky bit, as /tmp, only the owner of a file or of the folder may replace the file. The
// kernel would refuse the rename only after a second name had been linked to it, which nothing could remove then.
void CheckMayReplace(const OutputFolder& folder, const std::string& name)
{
    struct stat folderStatus
    {};
    struct stat fileStatus
    {};
    const uid_t user = geteuid();
    if (user != 0 && fstat(folder.Descriptor(), &folderStatus) == 0 && (folderStatus.st_mode & S_ISVTX) != 0 &&
        folderStatus.st_uid != user &&
        fstatat(folder.Descriptor(), name.c_str(), &fileStatus, AT_SYMLINK_NOFOLLOW) == 0 && fileStatus.st_uid != user)
    {
        throw PackageError::FromErrno(EPERM, PackageError::Side::Writing);
    }
}

} // namespace

// One move, and how to take it back.
struct TemporaryFile::Move
{
    enum class Kind
    {
        Exchanged, // the temporary file now holds what was in the output's place
        Kept,      // what was there has a second name until every move has succeeded
        Replaced,  // by a file system that can neither exchange names nor link files; what was there is gone
        New,       // nothing was there
    };

    const Placement* placement;
    std::string output; // its name in the folder
    Kind kind;
    std::string kept;
    bool isTakenBack = false;
    std::string left; // after a failed undo, the hidden file that holds what the output held, if any
};

// What it takes back: nothing where the file system could neither exchange nor link, for the new file is better than
// none. Where it cannot, the file that holds what the output held stays, and nothing removes it.
bool TemporaryFile::Undo(Move& move) noexcept
{
    TemporaryFile& file = move.placement->file;
    const OutputFolder& folder = *file.m_folder;
    const std::string& output = move.output;
    switch (move.kind)
    {
    case Move::Kind::Exchanged:
        if (ExchangeNames(folder, file.m_name, output))
        {
            return true;
        }
        move.left.swap(file.m_name);
        return false;
    case Move::Kind::Kept:
        if (Rename(folder, move.kept, output))
        {
            return true;
        }
        move.left.swap(move.kept);
        return false;
    case Move::Kind::Replaced:
        return true;
    case Move::Kind::New:
        // Where it cannot take its own name back, the new file goes all the same: it is no one's last copy.
        if (Rename(folder, output, file.m_name) ||
            (!Fails("RemoveFile") && unlinkat(folder.Descriptor(), output.c_str(), 0) == 0))
        {
            return true;
        }
        file.m_name.clear();
        return false;
    }
    return true;
}

void TemporaryFile::TakeBack(std::vector<Move>& moves) noexcept
{
    std::for_each(moves.rbegin(), moves.rend(), [](Move& move) { move.isTakenBack = Undo(move); });
}

// With what could not be taken back, for a person to find; and whether any output is left otherwise than it was.
PlacementError TemporaryFile::Explain(const PackageError& error, const std::vector<Move>& moves,
                                      const std::filesystem::path& output)
{
    std::string reason = error.what();
    bool leavesOutputsChanged = false;
    for (const Move& move : moves)
    {
        leavesOutputsChanged = leavesOutputsChanged || !move.isTakenBack || move.kind == Move::Kind::Replaced;
        if (move.isTakenBack)
        {
            continue;
        }
        reason += move.left.empty() ? "; the new " + move.output + " could not be taken away again"
                                    : "; the old " + move.output + " could not be put back, and is kept in " +
                                          move.placement->file.m_folder->SpeltPathOf(move.left).string();
    }
    return PlacementError(PackageError(error.Code(), reason, PackageError::Side::Writing), output,
                          leavesOutputsChanged);
}

// What the output held before is gone only now.
void TemporaryFile::Finish(const Move& move) noexcept
{
    TemporaryFile& file = move.placement->file;
    if (move.kind == Move::Kind::Exchanged)
    {
        Remove(*file.m_folder, file.m_name);
    }
    else if (move.kind == Move::Kind::Kept)
    {
        Remove(*file.m_folder, move.kept);
    }
    file.m_name.clear();
    file.m_path.clear();
}

// Before any file moves, so that none does when one cannot go: a directory would be exchanged with the file, and
// then removed with it, and the file itself must still be there.
void TemporaryFile::CheckPlace(const Placement& placement)
{
    const OutputFolder& folder = *placement.file.m_folder;
    struct stat status
    {};
    CheckWrite(fstatat(folder.Descriptor(), placement.file.m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0);
    const std::string output = NameOf(placement.output);
    if (output.empty() || output == "." || output == ".." ||
        (fstatat(folder.Descriptor(), output.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)))
    {
        throw PackageError::FromErrno(EISDIR, PackageError::Side::Writing);
    }
    CheckIsNoDevice(folder, output);
    CheckMayReplace(folder, output);
}

// Where names cannot be exchanged, what the output held keeps a second name; where files cannot be linked either, it
// is replaced, and cannot be put back.
TemporaryFile::Move TemporaryFile::Place(const Placement& placement)
{
    const OutputFolder& folder = *placement.file.m_folder;
    const std::string& file = placement.file.m_name;
    const std::string output = NameOf(placement.output);
    if (const HRESULT result = RunCallHook("MoveFileEx"); FAILED(result))
    {
        throw PackageError(result, "the file cannot be put in its place", PackageError::Side::Writing);
    }
    if (ExchangeNames(folder, file, output))
    {
        return {&placement, output, Move::Kind::Exchanged, {}};
    }
    // A file of another user that has come meanwhile into a sticky folder makes the exchange fail so as well.
    if (errno == EPERM)
    {
        CheckMayReplace(folder, output);
    }
    CheckWrite(errno == ENOENT || IsNotOffered(errno));

    struct stat status
    {};
    const bool isThere = fstatat(folder.Descriptor(), output.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    const std::string kept = isThere ? KeepUnderSecondName(folder, file, output) : std::string();
    if (!Rename(folder, file, output))
    {
        const int error = errno;
        if (!kept.empty())
        {
            Remove(folder, kept); // the output still holds what it held
        }
        throw PackageError::FromErrno(error, PackageError::Side::Writing);
    }
    return {&placement, output, isThere ? (kept.empty() ? Move::Kind::Replaced : Move::Kind::Kept) : Move::Kind::New,
            kept};
}

TemporaryFile::TemporaryFile(const std::filesystem::path& output, Kind kind)
    : TemporaryFile(OutputFolder::OfFile(output), NameOf(output), kind)
{}

TemporaryFile::TemporaryFile(std::shared_ptr<const OutputFolder> folder, const std::string& outputName, Kind kind)
    : m_folder(std::move(folder))
{
    CheckIsNoDevice(*m_folder, outputName);

    int descriptor = -1;
    do
    {
        m_name = NameBeside(outputName);
        descriptor = openat(m_folder->Descriptor(), m_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EEXIST);
    if (descriptor < 0)
    {
        m_name.clear();
        CheckWrite(false);
    }
    m_file = fdopen(descriptor, "w+b");
    if (!m_file)
    {
        const int error = errno;
        close(descriptor);
        Remove(*m_folder, std::exchange(m_name, {}));
        throw PackageError::FromErrno(error, PackageError::Side::Writing);
    }

    try
    {
        m_path = kind == Kind::Named ? m_folder->PathOf(m_name) : std::filesystem::path();
    }
    catch (const std::bad_alloc&)
    {
        std::fclose(std::exchange(m_file, nullptr));
        Remove(*m_folder, m_name);
        throw;
    }
    if (kind == Kind::Unnamed)
    {
        Remove(*m_folder, std::exchange(m_name, {}));
    }
}

TemporaryFile::~TemporaryFile()
{
    if (m_file)
    {
        std::fclose(m_file);
    }
    if (!m_name.empty())
    {
        Remove(*m_folder, m_name);
    }
}

// Code that reaches the file by the folder's spelling may have written it elsewhere, where the folder was moved away
// meanwhile, and back: the file here is then still the empty one that was made for it.
void TemporaryFile::CheckIsWrittenHere() const
{
    struct stat status
    {};
    if (m_folder->IsReachedBySpelling() && m_size == 0 &&
        fstatat(m_folder->Descriptor(), m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_size == 0)
    {
        throw OutputFolder::Moved();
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
    std::map<FolderIdentity, const OutputFolder*> folders; // in the order of their identities, which all programs share
    for (const Placement& placement : placements)
    {
        folders.emplace(placement.file.m_folder->Identity(), placement.file.m_folder.get());
    }
    std::vector<std::unique_ptr<FolderLock>> locks;
    try
    {
        for (const auto& [identity, folder] : folders)
        {
            locks.push_back(std::make_unique<FolderLock>(*folder));
        }
    }
    catch (const PlacementError&)
    {
        throw; // which names the folder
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
            if (placement.file.m_name.empty())
            {
                throw PackageError::FromErrno(ENOENT, PackageError::Side::Writing);
            }
            placement.file.Close();
            CheckPlace(placement);
            placement.file.m_folder->CheckSpelling();
            placement.file.CheckIsWrittenHere();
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
            TakeBack(moves);
            throw Explain(error, moves, placement.output);
        }
        catch (...)
        {
            TakeBack(moves);
            throw;
        }
    }

    for (const Move& move : moves)
    {
        Finish(move);
    }
}

} // namespace Platform
