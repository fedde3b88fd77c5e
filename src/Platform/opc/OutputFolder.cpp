#include "opc/OutputFolder.h"

#include "kernel/CallHook.h"
#include "kernel/Errors.h"
#include "kernel/OpenFilesShortage.h"
#include "opc/PlacementError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>
#include <utility>

namespace Platform
{
namespace
{

constexpr int kWalking = O_PATH | O_DIRECTORY | O_CLOEXEC;

FolderIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool StatusOf(int descriptor, struct stat& status)
{
    return fstat(descriptor, &status) == 0;
}

PlacementError FolderError(int error, const std::filesystem::path& folder, bool isMaking)
{
    // A shortage of open files would have failed as much had the folder been there.
    return isMaking && !IsShortageOfOpenFiles(error)
               ? OutputFolder::Failure(error, "make", folder)
               : PlacementError(PackageError::FromErrno(error, PackageError::Side::Writing), folder);
}

// The folder `name` in `parent`, which is made where it is missing and `made` is given. Closed on failure, with errno.
Descriptor Step(const Descriptor& parent, const std::string& name, MadeFolders* made)
{
    Descriptor next(openat(parent.Get(), name.c_str(), kWalking));
    if (next.IsOpen() || errno != ENOENT || !made || name == ".." || !made->Make(parent.Get(), name))
    {
        return next;
    }
    return Descriptor(openat(parent.Get(), name.c_str(), kWalking));
}

// Read access is what the lock needs. A folder that can be written but not read has none, and is not locked; but one
// that the process has no descriptor left for would go unlocked for no fault of its own.
Descriptor Readable(Descriptor folder, const std::filesystem::path& spelling)
{
    Descriptor readable(openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.IsOpen())
    {
        return readable;
    }
    if (const int error = errno; IsShortageOfOpenFiles(error))
    {
        throw FolderError(error, spelling, false);
    }
    return folder;
}

Descriptor Walk(const std::filesystem::path& folder, MadeFolders* made)
{
    Descriptor current(open(folder.has_root_directory() ? "/" : ".", kWalking));
    const std::filesystem::path components = folder.relative_path();
    for (auto component = components.begin(); current.IsOpen() && component != components.end(); ++component)
    {
        if (const std::string name = component->string(); !name.empty() && name != ".")
        {
            current = Step(current, name, made);
        }
    }
    if (!current.IsOpen())
    {
        throw FolderError(errno, folder, made != nullptr);
    }
    return Readable(std::move(current), folder);
}

// Through the descriptor where the system offers it, so that the path is short and means this very folder.
std::filesystem::path PathThrough(int descriptor, const FolderIdentity& identity, const std::filesystem::path& spelling)
{
    const std::filesystem::path path = "/proc/self/fd/" + std::to_string(descriptor);
    struct stat status
    {};
    if (SUCCEEDED(RunCallHook("FolderByDescriptor")) && stat(path.c_str(), &status) == 0 &&
        IdentityOf(status) == identity)
    {
        return path;
    }
    return spelling;
}

// Each name that stands for a folder rather than a file in it.
bool NamesAFolder(const std::filesystem::path& name)
{
    return name.empty() || name == "." || name == "..";
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other)
    {
        Descriptor old(std::exchange(m_descriptor, other.Release()));
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
}

int Descriptor::Release() noexcept
{
    return std::exchange(m_descriptor, -1);
}

OutputFolder::OutputFolder(const std::filesystem::path& folder, MadeFolders* made)
    : m_descriptor(Walk(folder, made)), m_spelling(folder)
{
    struct stat status
    {};
    if (!StatusOf(m_descriptor.Get(), status))
    {
        throw FolderError(errno, folder, false);
    }
    m_identity = IdentityOf(status);
    m_path = PathThrough(m_descriptor.Get(), m_identity, m_spelling);
}

std::shared_ptr<OutputFolder> OutputFolder::OfFile(const std::filesystem::path& file, MadeFolders* made)
{
    if (NamesAFolder(file.filename()))
    {
        throw PlacementError(PackageError::FromErrno(EISDIR, PackageError::Side::Writing), file);
    }
    return std::make_shared<OutputFolder>(file.parent_path(), made);
}

PlacementError OutputFolder::Failure(int error, std::string_view action, const std::filesystem::path& folder)
{
    const std::string reason =
        "cannot " + std::string(action) + " the folder (" + std::generic_category().message(error) + ")";
    return PlacementError(PackageError(PackageError::FromErrno(error, PackageError::Side::Writing).Code(), reason,
                                       PackageError::Side::Writing),
                          folder.empty() ? "." : folder);
}

bool OutputFolder::IsRemoved() const
{
    struct stat status
    {};
    return StatusOf(m_descriptor.Get(), status) && status.st_nlink == 0;
}

PackageError OutputFolder::Moved()
{
    return PackageError(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
                        "its folder was moved or replaced while it was written", PackageError::Side::Writing);
}

void OutputFolder::CheckSpelling() const
{
    struct stat status
    {};
    if (IsReachedBySpelling() &&
        (stat(m_spelling.empty() ? "." : m_spelling.c_str(), &status) != 0 || IdentityOf(status) != m_identity))
    {
        throw Moved();
    }
}

std::vector<FolderIdentity> OutputFolder::Lineage() const
{
    std::vector<FolderIdentity> lineage = {m_identity};
    Platform::Descriptor current(openat(m_descriptor.Get(), "..", kWalking));
    struct stat status
    {};
    while (current.IsOpen() && StatusOf(current.Get(), status) && IdentityOf(status) != lineage.back())
    {
        lineage.push_back(IdentityOf(status));
        current = Platform::Descriptor(openat(current.Get(), "..", kWalking));
    }
    return lineage;
}

MadeFolders::~MadeFolders()
{
    KeepThoseHolding({});
}

bool MadeFolders::Make(int parent, const std::string& name)
{
    // All that it needs to remember the folder is there before the folder is.
    Made made{Platform::Descriptor(fcntl(parent, F_DUPFD_CLOEXEC, 0)), name, {}};
    m_made.reserve(m_made.size() + 1);
    if (!made.parent.IsOpen() || mkdirat(parent, name.c_str(), 0777) != 0)
    {
        return made.parent.IsOpen() && errno == EEXIST; // as where another program has made it meanwhile
    }
    // Held open, so that its inode cannot go to another folder once it has been removed, by another program, say.
    made.self = Platform::Descriptor(openat(parent, name.c_str(), kWalking | O_NOFOLLOW));
    struct stat status
    {};
    if (!made.self.IsOpen() || !StatusOf(made.self.Get(), status))
    {
        // One that cannot be held, as when the process has no descriptor left, is not made after all: it could not be
        // told from another later, and would stay when the run fails.
        const int error = errno;
        unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        errno = error;
        return false;
    }
    made.identity = IdentityOf(status);
    m_made.push_back(std::move(made));
    return true;
}

void MadeFolders::KeepThoseHolding(std::span<const OutputFolder* const> folders) noexcept
{
    std::set<FolderIdentity> kept;
    for (const OutputFolder* folder : folders)
    {
        try
        {
            const std::vector<FolderIdentity> lineage = folder->Lineage();
            kept.insert(lineage.begin(), lineage.end());
        }
        catch (const std::bad_alloc&)
        {
            return; // keeps them all
        }
    }
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) // the deepest first
    {
        struct stat status
        {};
        if (!kept.contains(made->identity) &&
            fstatat(made->parent.Get(), made->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(status.st_mode) && IdentityOf(status) == made->identity)
        {
            unlinkat(made->parent.Get(), made->name.c_str(), AT_REMOVEDIR); // which leaves one that is not empty
        }
    }
    m_made.clear();
}

} // namespace Platform
