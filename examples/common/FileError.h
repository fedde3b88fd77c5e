// Why an example cannot go on: a file, and what is wrong with it, or only what is wrong where no file is at fault, as
// with the built-in job; and whether the failure has left files otherwise than they were, which the reason then says.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

class FileError : public std::runtime_error
{
public:
    FileError(const std::filesystem::path& file, const std::string& reason, bool leavesFilesChanged = false)
        : std::runtime_error(file.empty() ? reason : file.string() + ": " + reason),
          m_leavesFilesChanged(leavesFilesChanged)
    {}

    bool LeavesFilesChanged() const { return m_leavesFilesChanged; }

private:
    bool m_leavesFilesChanged;
};
