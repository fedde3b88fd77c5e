/*
 * Fills a buffer from the kernel's random generator, once the arguments are checked and the call
 * hook has run; a failing hook leaves the buffer untouched.
 */
#include "kernel/Random.h"

#include "kernel/CallHook.h"

#include <cerrno>
#include <sys/random.h>

NTSTATUS BCryptGenRandom(HANDLE algorithm, BYTE* buffer, ULONG size, ULONG flags) noexcept
{
    constexpr NTSTATUS kSuccess = 0;
    constexpr NTSTATUS kUnsuccessful = NTSTATUS(0xC0000001);
    constexpr NTSTATUS kInvalidParameter = NTSTATUS(0xC000000D);

    if (algorithm || !buffer || flags != BCRYPT_USE_SYSTEM_PREFERRED_RNG)
    {
        return kInvalidParameter;
    }
    if (FAILED(Platform::RunCallHook("BCryptGenRandom")))
    {
        return kUnsuccessful;
    }
    for (ULONG filled = 0; filled < size;)
    {
        // May deliver fewer bytes than asked for, or none when a signal interrupts it; the loop
        // then asks for the rest.
        const ssize_t count = getrandom(buffer + filled, size - filled, 0);
        if (count < 0 && errno != EINTR)
        {
            return kUnsuccessful;
        }
        filled += count < 0 ? 0 : ULONG(count);
    }
    return kSuccess;
}
