#include "kernel/Files.h"

#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <cerrno>
#include <unistd.h>

BOOL DeleteFileW(LPCWSTR path) noexcept
{
    return Platform::GuardLastError(FALSE, [&] {
        const std::string name = Platform::ToUtf8(path ? path : L"");
        return unlink(name.c_str()) == 0 ? TRUE : Platform::FailWith(Platform::ErrorFromErrno(errno), FALSE);
    });
}
