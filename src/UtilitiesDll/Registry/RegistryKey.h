// An open registry key, which the object closes at its end.
#pragma once

#include "LowLevelFacilities/NrvPtr.h"
#include "Strings/CXString.h"
#include "registry/Registry.h"

class NV_UTILITIES_API RegistryKey
{
public:
    // Takes a root key, or any other open key.
    explicit RegistryKey(HKEY key) : m_key(key) {}
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // Opens an existing subkey. On failure the answer is empty and `errorText` says why.
    static NrvUniquePtr<RegistryKey> CreateRegistryKey(const RegistryKey& parent, const CXString& subkey, REGSAM access,
                                                       CXString& errorText);

    // Whether the 32-bit value is other than 0; the default when there is no such value.
    bool GetBooleanValue(const CXString& name, bool defaultValue) const;

private:
    HKEY m_key;
};
