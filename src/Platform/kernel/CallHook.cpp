#include "kernel/CallHook.h"

#include "host/CallHooks.h"
#include "kernel/Guard.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

using HookFunction = std::shared_ptr<const std::function<HRESULT()>>;

struct Hook
{
    const PlatformHost::ScopedCallHook* owner;
    std::string call;
    HookFunction function;
};

std::mutex g_mutex;
std::vector<Hook> g_hooks;
std::atomic<bool> g_hasHooks;

HookFunction FindNewestHook(std::string_view call)
{
    const std::lock_guard lock(g_mutex);
    const auto hook = std::find_if(g_hooks.rbegin(), g_hooks.rend(), [&](const Hook& h) { return h.call == call; });
    return hook == g_hooks.rend() ? nullptr : hook->function;
}

} // namespace

HRESULT Platform::RunCallHook(std::string_view call) noexcept
{
    const HookFunction hook = g_hasHooks ? FindNewestHook(call) : nullptr;
    return hook ? Guard(*hook) : S_OK;
}

PlatformHost::ScopedCallHook::ScopedCallHook(std::string call, std::function<HRESULT()> hook)
{
    const std::lock_guard lock(g_mutex);
    g_hooks.push_back({this, std::move(call), std::make_shared<std::function<HRESULT()>>(std::move(hook))});
    g_hasHooks = true;
}

PlatformHost::ScopedCallHook::~ScopedCallHook()
{
    const std::lock_guard lock(g_mutex);
    std::erase_if(g_hooks, [this](const Hook& hook) { return hook.owner == this; });
    g_hasHooks = !g_hooks.empty();
}
