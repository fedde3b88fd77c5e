// Fills the registry, which starts empty.
#pragma once

#include "registry/Registry.h"

#include <string>

namespace PlatformHost
{

// Also makes the key and the keys above it. `root` is HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER.
NV_PLATFORM_API void SetRegistryValue(HKEY root, const std::wstring& subkey, const std::wstring& name, DWORD value);
NV_PLATFORM_API void ClearRegistry();

} // namespace PlatformHost
