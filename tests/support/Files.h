// Files and other programs, for tests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// A new, empty folder that is removed with all that is in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Both throw when they fail.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

struct CommandResult
{
    int status;
    std::string output;
    std::string errors;
};

// Runs a shell command line. A signal gives a status of 128 or more.
CommandResult RunCommand(const std::string& command);

// Runs `child` in a process of its own, which ends with the status that it answers, and answers that status as
// RunCommand does.
int StatusOfChild(const std::function<int()>& child);
