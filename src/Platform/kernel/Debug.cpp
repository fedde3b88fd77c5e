#include "kernel/Debug.h"

#include "host/DebugOutput.h"
#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <csignal>
#include <cstdio>
#include <mutex>
#include <utility>

namespace
{

std::recursive_mutex g_sinkMutex;
PlatformHost::DebugSink g_sink;

} // namespace

PlatformHost::DebugSink PlatformHost::SetDebugSink(DebugSink sink)
{
    const std::lock_guard lock(g_sinkMutex);
    return std::exchange(g_sink, std::move(sink));
}

void OutputDebugStringA(LPCSTR text) noexcept
{
    Platform::Guard([&] {
        const std::lock_guard lock(g_sinkMutex);
        if (g_sink && text)
        {
            g_sink(text);
        }
        return S_OK;
    });
}

void OutputDebugStringW(LPCWSTR text) noexcept
{
    Platform::Guard([&] {
        OutputDebugStringA(text ? Platform::ToUtf8(text).c_str() : nullptr);
        return S_OK;
    });
}

BOOL IsDebuggerPresent() noexcept
{
    int tracer = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "re"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, status) && std::sscanf(line, "TracerPid: %d", &tracer) != 1)
        {}
        std::fclose(status);
    }
    return tracer != 0;
}

void DebugBreak() noexcept
{
    std::raise(SIGTRAP);
}

BOOL DisableThreadLibraryCalls(HMODULE module) noexcept
{
    if (!module || FAILED(Platform::RunCallHook("DisableThreadLibraryCalls")))
    {
        return Platform::FailWith(ERROR_MOD_NOT_FOUND, FALSE);
    }
    return TRUE;
}
