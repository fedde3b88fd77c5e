// The platform's side of host/CallHooks.h: a call that a host may watch or fail begins with RunCallHook.
#pragma once

#include "kernel/Errors.h"

#include <string_view>

namespace Platform
{

// S_OK, or the failure that the host wants this call to answer.
HRESULT RunCallHook(std::string_view call) noexcept;

} // namespace Platform
