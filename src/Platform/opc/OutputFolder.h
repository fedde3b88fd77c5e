// The folder of an output, opened once, so that what is done in it depends neither on how its path is spelt nor on how
// long that path is, and a later rename of the path changes nothing.
//
// Opening walks the path one component at a time, as the kernel does: a symbolic link is followed, and ".." is the
// parent of the folder reached so far. Told to, it makes each folder that is missing on the way, and records it in a
// MadeFolders, which the caller owns and which removes them again unless it is told which to keep. Files are then made,
// linked, moved and removed relative to the folder's descriptor, and the folder is locked through it. Code that opens a
// file only by its path gets one from PathOf, which goes through the descriptor (/proc/self/fd); where the system does
// not offer that, it is the folder as spelt: a commit then checks that the spelling still names the folder, so that a
// folder moved while its files were written fails the run. Every failure is a PlacementError that names the folder as
// spelt.
#pragma once

#include "opc/PackageError.h"
#include "opc/PlacementError.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Platform
{

class MadeFolders;

// A descriptor, closed with its owner.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : m_descriptor(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int Get() const { return m_descriptor; }
    bool IsOpen() const { return m_descriptor >= 0; }
    int Release() noexcept;

private:
    int m_descriptor = -1;
};

// A folder's device and inode, which no other folder has while it exists.
struct FolderIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FolderIdentity&) const = default;
    bool operator<(const FolderIdentity& other) const
    {
        return std::tie(device, inode) < std::tie(other.device, other.inode);
    }
};

class OutputFolder
{
public:
    // With `made`, the folders that are missing are made, and recorded there.
    explicit OutputFolder(const std::filesystem::path& folder, MadeFolders* made = nullptr);

    // The folder of `file`, whose name must be one of a file: "out/", "out/." and "out/.." name folders.
    static std::shared_ptr<OutputFolder> OfFile(const std::filesystem::path& file, MadeFolders* made = nullptr);

    int Descriptor() const { return m_descriptor.Get(); }
    const FolderIdentity& Identity() const { return m_identity; }
    const std::filesystem::path& Spelling() const { return m_spelling; }

    // A path by which code that does not know the descriptor opens the file of that name in the folder.
    std::filesystem::path PathOf(const std::string& name) const { return m_path / name; }

    // As a person finds the file: the folder as spelt, and the name.
    std::filesystem::path SpeltPathOf(const std::string& name) const { return m_spelling / name; }

    // Whether the folder has been removed since it was opened, as another run may remove one that it made.
    bool IsRemoved() const;

    // Whether other code reaches its files by the folder as spelt, where the system offers no path through the
    // descriptor; what it wrote then lies wherever the spelling led.
    bool IsReachedBySpelling() const { return m_path == m_spelling; }

    // The failure of a file whose folder was moved or replaced while it was written by the folder's spelling.
    static PackageError Moved();

    // The failure to `action` the folder, as "make" or "lock", with errno `error`; it names the folder as spelt.
    static PlacementError Failure(int error, std::string_view action, const std::filesystem::path& folder);

    // Throws a PackageError where other code reaches the folder's files by its spelling, and that names another folder
    // now, as where the folder was moved while they were written.
    void CheckSpelling() const;

    // The folder and every folder above it, up to the root.
    std::vector<FolderIdentity> Lineage() const;

private:
    Platform::Descriptor m_descriptor;
    FolderIdentity m_identity;
    std::filesystem::path m_spelling;
    std::filesystem::path m_path;
};

// Folders that a program made, each known by its parent's descriptor, its name and its identity. They are removed,
// the deepest first, when this object goes, each only while it is still that very folder and is empty.
class MadeFolders
{
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders();

    // Makes the folder `name` in `parent`, and answers whether it is there now; with errno where it is not. One that
    // was there already, as another program may have made it meanwhile, is not recorded.
    bool Make(int parent, const std::string& name);

    // Keeps the made folders that one of `folders` lies in, and removes the others now, as N of "N/../out".
    void KeepThoseHolding(std::span<const OutputFolder* const> folders) noexcept;

private:
    struct Made
    {
        Platform::Descriptor parent;
        std::string name;
        Platform::Descriptor self;
        FolderIdentity identity;
    };

    std::vector<Made> m_made;
};

} // namespace Platform
