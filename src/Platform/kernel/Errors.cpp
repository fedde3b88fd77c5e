#include "kernel/Errors.h"

#include <cerrno>

namespace
{

thread_local DWORD t_lastError = ERROR_SUCCESS;

constexpr struct
{
    int posix;
    DWORD system;
} kErrors[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},     {ENOTDIR, ERROR_PATH_NOT_FOUND},     {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},       {EISDIR, ERROR_ACCESS_DENIED},       {EROFS, ERROR_ACCESS_DENIED},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},  {EEXIST, ERROR_FILE_EXISTS},         {EINVAL, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},          {EDQUOT, ERROR_DISK_FULL},           {EFBIG, ERROR_FILE_TOO_LARGE},
    {ENAMETOOLONG, ERROR_INVALID_NAME}, {EMFILE, ERROR_TOO_MANY_OPEN_FILES}, {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
};

} // namespace

DWORD GetLastError() noexcept
{
    return t_lastError;
}

void SetLastError(DWORD error) noexcept
{
    t_lastError = error;
}

DWORD Platform::ErrorFromErrno(int error) noexcept
{
    for (const auto& [posix, system] : kErrors)
    {
        if (posix == error)
        {
            return system;
        }
    }
    return ERROR_GEN_FAILURE;
}
