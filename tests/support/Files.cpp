/*
 * Gives tests temporary folders, whole-file reading and writing, and child processes whose end is
 * told by one number. RunCommand sends both streams to files in a TemporaryFolder and reads them
 * back before that folder is removed.
 */
#include "support/Files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the six X in place, so afterwards the string is the real path.
    std::string pattern = std::filesystem::temp_directory_path() / "nv-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
    {
        throw std::runtime_error("cannot make " + pattern);
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::string bytes(std::filesystem::file_size(path), 0);
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size())))
    {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
    {
        throw std::runtime_error("cannot write " + path.string());
    }
}

CommandResult RunCommand(const std::string& command)
{
    const TemporaryFolder folder;
    const std::string output = folder / "output";
    const std::string errors = folder / "errors";
    // The parentheses make the redirections hold for the whole line, as in "a; b".
    const int status = std::system(("(" + command + ") >'" + output + "' 2>'" + errors + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(output), ReadFile(errors)};
}

int StatusOfChild(const std::function<int()>& child)
{
    // Text still buffered would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t process = fork();
    if (process == 0)
    {
        // Only once this process waits: ThreadSanitizer takes no signal in a process before its fork is done there,
        // and hangs, and a child may signal it.
        const std::string calls = "/proc/" + std::to_string(getppid()) + "/syscall";
        // The file starts with the number of the system call the parent waits in. While the parent
        // runs it holds a word instead, the read fails and the loop goes on.
        for (long call = -1; !(std::ifstream(calls) >> call) || call != SYS_wait4;)
        {
            sched_yield();
        }
        // Skips the exit handlers and static destructors copied from the parent.
        _exit(child());
    }
    int status = 0;
    waitpid(process, &status, 0);
    // A child ended by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
