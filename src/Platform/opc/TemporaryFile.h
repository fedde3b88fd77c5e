// A hidden file beside an output, which is deleted again unless it is moved into the output's place.
//
// Its name tells a person who finds it what it is: a dot, the output's name, the program that made it and a random
// part, as in ".job.xps.print-job-3f09a1c2.tmp". The output's name is shortened where the whole would be too long for a
// file's name, also with the ending that the ZIP library adds to the file that it writes first. An unnamed one is
// deleted at once, so it lasts only as long as the object, also when the process is killed; it can be read and written,
// but not opened by a path or moved. Every failure is a PackageError on the writing side.
#pragma once

#include "kernel/Types.h"
#include "opc/PackageError.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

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

    explicit TemporaryFile(const std::filesystem::path& output, Kind kind = Kind::Named);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::filesystem::path& Path() const { return m_path; }
    std::uint64_t Size() const { return m_size; }

    void Append(std::span<const BYTE> bytes);
    void Read(std::uint64_t offset, std::span<BYTE> bytes) const;

    // Ends the writing; the file can then be opened by its path.
    void Close();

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
    // replaced stays replaced. Programs that move files into one folder this way take turns, so their sets never mix.
    // A stop signal (host/StopSignals.h) that comes while it waits for its turn, or before, leaves every file as it
    // was; one that comes during the moves waits for them. Throws a PlacementError.
    static void MoveTogether(std::span<const Placement> placements);

private:
    static void PutInPlace(std::span<const Placement> placements);

    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
};

// The output that could not take its file, and why.
class PlacementError : public PackageError
{
public:
    PlacementError(const PackageError& error, std::filesystem::path output)
        : PackageError(error), m_output(std::move(output))
    {}

    const std::filesystem::path& Output() const { return m_output; }

private:
    std::filesystem::path m_output;
};

} // namespace Platform
