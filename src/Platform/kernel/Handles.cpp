#include "kernel/Handles.h"

#include "kernel/Errors.h"

#include <map>
#include <mutex>

namespace
{

std::mutex g_mutex;
std::map<HANDLE, std::shared_ptr<Platform::HandleObject>> g_objects;
ULONG_PTR g_lastHandle = 0x1000;

} // namespace

HANDLE Platform::OpenHandle(std::shared_ptr<HandleObject> object)
{
    const std::lock_guard lock(g_mutex);
    const auto handle = reinterpret_cast<HANDLE>(++g_lastHandle);
    g_objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<Platform::HandleObject> Platform::FindHandleObject(HANDLE handle) noexcept
{
    const std::lock_guard lock(g_mutex);
    const auto entry = g_objects.find(handle);
    return entry == g_objects.end() ? nullptr : entry->second;
}

BOOL CloseHandle(HANDLE handle) noexcept
{
    // Held past the lock: the object's destructor may close handles of its own.
    const auto object = Platform::FindHandleObject(handle);
    const std::lock_guard lock(g_mutex);
    return g_objects.erase(handle) ? TRUE : Platform::FailWith(ERROR_INVALID_HANDLE, FALSE);
}
