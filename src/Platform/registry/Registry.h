// Reading the registry. It holds only the keys and 32-bit values that the host has set (host/Registry.h).
// Names of keys and values ignore the case of ASCII letters. Each call answers a system error code.
#pragma once

#include "kernel/Errors.h"

using HKEY = struct RegistryHandle*;
using LSTATUS = DWORD;
using REGSAM = DWORD;

inline const auto HKEY_CURRENT_USER = reinterpret_cast<HKEY>(ULONG_PTR{0x80000001});
inline const auto HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(ULONG_PTR{0x80000002});

constexpr REGSAM KEY_READ = 0x20019;
constexpr DWORD REG_DWORD = 4;

// Any access beyond KEY_READ is denied.
NV_PLATFORM_API LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* key) noexcept;
NV_PLATFORM_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                                         DWORD* size) noexcept;
// Closing a root key does nothing.
NV_PLATFORM_API LSTATUS RegCloseKey(HKEY key) noexcept;
