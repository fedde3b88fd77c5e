// The platform's side of host/OpenFilesWatch.h: a count, for each thread, of the times that open files have run out,
// and the file that was being opened the last time.
#pragma once

#include <filesystem>

namespace Platform
{

// EMFILE, for the process, or ENFILE, for the whole system.
bool IsShortageOfOpenFiles(int error) noexcept;

// Where `error`, that of a failed open of `file`, is a shortage of open files, notes it and throws
// HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES). `file` is empty for a descriptor of no file.
void ThrowIfShortageOfOpenFiles(int error, const std::filesystem::path& file);

// For a library that cannot tell why it fails: unless `count` descriptors can be opened now, all at once, throws as a
// shortage for the `file` that it is about to open.
void ReserveOpenFiles(int count, const std::filesystem::path& file);

} // namespace Platform
