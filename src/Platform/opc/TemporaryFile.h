// A hidden file beside an output, which is deleted again unless it is moved into the output's place.
// Every failure is a PackageError on the writing side.
#pragma once

#include "kernel/Types.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace Platform
{

class TemporaryFile
{
public:
    explicit TemporaryFile(const std::filesystem::path& output);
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

private:
    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
};

} // namespace Platform
