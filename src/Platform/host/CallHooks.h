// Lets a host or a test watch a platform call, or make it fail, while a scope lasts.
// A call that answers a BOOL or a handle fails with the low 16 bits of the HRESULT as its last error.
#pragma once

#include "kernel/Errors.h"

#include <functional>
#include <string>

namespace PlatformHost
{

// Runs `hook` at the start of every call of that name, on the calling thread. A failure that it answers is the call's.
class NV_PLATFORM_API ScopedCallHook
{
public:
    ScopedCallHook(std::string call, std::function<HRESULT()> hook);
    ScopedCallHook(const ScopedCallHook&) = delete;
    ScopedCallHook& operator=(const ScopedCallHook&) = delete;
    ~ScopedCallHook();
};

class ScopedCallFailure : ScopedCallHook
{
public:
    ScopedCallFailure(std::string call, HRESULT hr) : ScopedCallHook(std::move(call), [hr] { return hr; }) {}
};

} // namespace PlatformHost
