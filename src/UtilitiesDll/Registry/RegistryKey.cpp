#include "Registry/RegistryKey.h"

RegistryKey::~RegistryKey()
{
    RegCloseKey(m_key);
}

NrvUniquePtr<RegistryKey> RegistryKey::CreateRegistryKey(const RegistryKey& parent, const CXString& subkey,
                                                         REGSAM access, CXString& errorText)
{
    errorText.Empty();
    auto key = std::make_unique<RegistryKey>(nullptr);
    const LSTATUS status = RegOpenKeyExW(parent.m_key, subkey.GetString(), 0, access, &key->m_key);
    if (status != ERROR_SUCCESS)
    {
        const char* reason = status == ERROR_FILE_NOT_FOUND ? "does not exist" : "cannot be opened";
        errorText.Format(L"The key %s (error %u).", reason, status);
        return nullptr;
    }
    return key;
}

bool RegistryKey::GetBooleanValue(const CXString& name, bool defaultValue) const
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegQueryValueExW(m_key, name.GetString(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    return status == ERROR_SUCCESS && type == REG_DWORD ? value != 0 : defaultValue;
}
