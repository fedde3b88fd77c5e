// A hidden file beside an output, which is deleted again unless it is moved into the output's place.
//
// Its name tells a person who finds it what it is: a dot, the output's name, the program that made it and a random
// part, as in ".job.xps.print-job-3f09a1c2.tmp". The output's name is shortened where the whole would be too long for a
// file's name, also with the ending that the ZIP library adds to the file that it writes first. An unnamed one is
// deleted at once, so it lasts only as long as the object, also when the process is killed; it can be read and written,
// but not opened by a path or moved. Every failure is a PackageError on the writing side.
//
// It lies in the output's folder (opc/OutputFolder.h), which it shares with the others made for outputs in that folder,
// and everything that is done to it, from its making to its move, is done relative to that folder's descriptor: how the
// output's path is spelt and how long it is change nothing. Path is what other code opens it by.
#pragma once

#include "kernel/Types.h"
#include "opc/OutputFolder.h"
#include "opc/PlacementError.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform
{

class TemporaryFile
{
public:
    enum class Kind
    {
        Named,
        Unnamed,
    };

    // Throws for an output whose name is one of a folder, as "out/" or "out/..".
    explicit TemporaryFile(const std::filesystem::path& output, Kind kind = Kind::Named);
    TemporaryFile(std::shared_ptr<const OutputFolder> folder, const std::string& outputName, Kind kind = Kind::Named);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::filesystem::path& Path() const { return m_path; }
    const OutputFolder& Folder() const { return *m_folder; }
    std::uint64_t Size() const { return m_size; }

    void Append(std::span<const BYTE> bytes);
    void Read(std::uint64_t offset, std::span<BYTE> bytes) const;

    // Ends the writing; the file can then be opened by its path.
    void Close();

    // The output lies beside the file, in its folder.
    void MoveTo(const std::filesystem::path& output);

    struct Placement
    {
        TemporaryFile& file;
        std::filesystem::path output;
    };

    // Moves each file into the place of its output, all of them or none: no file moves while one of the outputs is a
    // folder, a device or a pipe, and when one cannot go, those before it are put back as they were. What an output
    // held is kept until every file has moved: in the file that takes its place, or, where the file system cannot
    // exchange names, under a second name like the file's. Where it cannot link files either, an output that is
    // replaced stays replaced. Programs that move files into one folder this way take turns, so their sets never mix:
    // each locks the folders of its set in the order of their identities. A folder that cannot be locked at all, as
    // one that can be written but not read, or one on a file system without locks, is moved into without a turn; any
    // other failure of its lock fails the set, and the error names the folder. A stop signal (host/StopSignals.h) that
    // comes while it waits for its turn, or before, leaves every file as it was; one that comes during the moves waits
    // for them. Throws a PlacementError. Where a move cannot be taken back, the file that holds what its output held is
    // left, and the error's reason says so and names it.
    static void MoveTogether(std::span<const Placement> placements);

private:
    struct Move;

    static void PutInPlace(std::span<const Placement> placements);
    static void CheckPlace(const Placement& placement);
    static Move Place(const Placement& placement);
    static bool Undo(Move& move) noexcept;
    static void TakeBack(std::vector<Move>& moves) noexcept;
    static PlacementError Explain(const PackageError& error, const std::vector<Move>& moves,
                                  const std::filesystem::path& output);
    static void Finish(const Move& move) noexcept;
    void CheckIsWrittenHere() const;

    std::shared_ptr<const OutputFolder> m_folder;
    std::string m_name; // empty once it has no name, or has moved, or must stay
    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
};

} // namespace Platform
