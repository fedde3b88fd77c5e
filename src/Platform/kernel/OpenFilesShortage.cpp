/*
 * Turns a failed open into an exception when the cause is a lack of descriptors, and notes it in
 * the calling thread's own record. ThrowIfShortageOfOpenFiles alone writes that record and an
 * OpenFilesWatch reads it, so a watch has to be asked on the thread that made it.
 */
#include "kernel/OpenFilesShortage.h"

#include "host/OpenFilesWatch.h"
#include "kernel/Guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

using namespace Platform;

namespace
{

// Only ever goes up, so watches may overlap: each compares it with the value at its own start.
thread_local std::size_t t_shortages = 0;
thread_local int t_lastError = 0;
thread_local std::filesystem::path t_lastFile;

} // namespace

bool Platform::IsShortageOfOpenFiles(int error) noexcept
{
    return error == EMFILE || error == ENFILE;
}

void Platform::ThrowIfShortageOfOpenFiles(int error, const std::filesystem::path& file)
{
    if (!IsShortageOfOpenFiles(error))
    {
        return;
    }
    ++t_shortages;
    t_lastError = error;
    try
    {
        t_lastFile = file;
    }
    catch (const std::bad_alloc&)
    {
        t_lastFile.clear(); // the shortage counts all the same
    }
    Fail(HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES), SystemReason(error));
}

void Platform::ReserveOpenFiles(int count, const std::filesystem::path& file)
{
    std::vector<int> reserved;
    // Room is made first, so that push_back cannot throw and leave descriptors open.
    reserved.reserve(static_cast<size_t>(count));
    int error = 0;
    while (std::ssize(reserved) < count)
    {
        const int descriptor = open("/", O_PATH | O_CLOEXEC);
        if (descriptor < 0)
        {
            error = errno;
            break;
        }
        reserved.push_back(descriptor);
    }
    // Closed before anything is thrown, and so that the library can have them. The error is still
    // 0 if all could be opened, which throws nothing.
    std::for_each(reserved.begin(), reserved.end(), close);
    ThrowIfShortageOfOpenFiles(error, file);
}

PlatformHost::OpenFilesWatch::OpenFilesWatch() : m_earlierShortages(t_shortages) {}

bool PlatformHost::OpenFilesWatch::HasRunOut() const
{
    return t_shortages != m_earlierShortages;
}

std::filesystem::path PlatformHost::OpenFilesWatch::File() const
{
    return HasRunOut() ? t_lastFile : std::filesystem::path();
}

std::string PlatformHost::OpenFilesWatch::Reason() const
{
    return HasRunOut() ? SystemReason(t_lastError) : std::string();
}
