/*
 * Keeps a registry in memory: g_keys maps each full path to its values, and g_mutex guards it.
 * RegOpenKeyExW joins parent and subkey into a path, checks that it exists and returns a handle
 * that holds just the path. RegQueryValueExW looks that path up afresh, so after ClearRegistry an
 * open handle is still a handle, but reads through it find nothing.
 */
#include "host/Registry.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Handles.h"
#include "kernel/Runtime.h"

#include <cstring>
#include <map>
#include <mutex>

using namespace Platform;

namespace
{

struct IgnoringCase
{
    bool operator()(const std::wstring& left, const std::wstring& right) const
    {
        return _wcsicmp(left.c_str(), right.c_str()) < 0;
    }
};

struct OpenKey : HandleObject
{
    std::wstring path;
};

using Values = std::map<std::wstring, DWORD, IgnoringCase>;

std::mutex g_mutex;
std::map<std::wstring, Values, IgnoringCase> g_keys; // by full path

bool IsRoot(HKEY key)
{
    return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER;
}

// A subkey B opened through a handle for HKLM\A thus gets the path HKLM\A\B. A handle that is
// neither a root nor an OpenKey fails with E_HANDLE.
std::wstring PathOf(HKEY key)
{
    if (IsRoot(key))
    {
        return key == HKEY_LOCAL_MACHINE ? L"HKLM" : L"HKCU";
    }
    const auto open = FromHandle<OpenKey>(key);
    Check(open ? S_OK : E_HANDLE);
    return open->path;
}

template <typename Map>
const auto& Lookup(const Map& map, const std::wstring& name)
{
    const auto entry = map.find(name);
    Check(entry == map.end() ? HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) : S_OK);
    return entry->second;
}

} // namespace

LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* key) noexcept
{
    // HRESULT_CODE keeps the low 16 bits: E_ACCESSDENIED, 0x80070005, leaves as 5, which is
    // ERROR_ACCESS_DENIED.
    return HRESULT_CODE(Guard([&] {
        RETURN_HR_IF(E_INVALIDARG, !subkey || options != 0 || !key);
        *key = nullptr;
        RETURN_IF_FAILED(RunCallHook("RegOpenKeyExW"));

        auto open = std::make_shared<OpenKey>();
        open->path = PathOf(parent) + L'\\' + subkey;
        const std::lock_guard lock(g_mutex);
        Lookup(g_keys, open->path);
        // Tested after the lookup, so a missing key answers "not found" whatever access was asked
        // for.
        RETURN_HR_IF(E_ACCESSDENIED, (access & ~KEY_READ) != 0);
        *key = static_cast<HKEY>(OpenHandle(std::move(open)));
        return S_OK;
    }));
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) noexcept
{
    return HRESULT_CODE(Guard([&] {
        RETURN_HR_IF(E_INVALIDARG, !name || reserved || !type || !data || !size);

        const std::lock_guard lock(g_mutex);
        const DWORD value = Lookup(Lookup(g_keys, PathOf(key)), name);
        // Must be read before *size is overwritten. The caller learns the type and the 4 bytes
        // needed even when the call ends in ERROR_MORE_DATA.
        const DWORD capacity = *size;
        *type = REG_DWORD;
        *size = sizeof value;
        RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_MORE_DATA), capacity < sizeof value);
        std::memcpy(data, &value, sizeof value);
        return S_OK;
    }));
}

LSTATUS RegCloseKey(HKEY key) noexcept
{
    return IsRoot(key) || (FromHandle<OpenKey>(key) && CloseHandle(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

void PlatformHost::SetRegistryValue(HKEY root, const std::wstring& subkey, const std::wstring& name, DWORD value)
{
    const std::wstring path = PathOf(root) + L'\\' + subkey;
    const std::lock_guard lock(g_mutex);
    // Adds the parents too: for HKLM\A\B it creates HKLM and HKLM\A, so that A can be opened
    // though it has no values. try_emplace leaves the values of an existing key alone.
    for (size_t end = path.find(L'\\'); end != std::wstring::npos; end = path.find(L'\\', end + 1))
    {
        g_keys.try_emplace(path.substr(0, end));
    }
    g_keys[path][name] = value;
}

void PlatformHost::ClearRegistry()
{
    const std::lock_guard lock(g_mutex);
    g_keys.clear();
}
