#include "kernel/Tokens.h"

#include "host/Identity.h"
#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <climits>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

using namespace Platform;

namespace
{

struct Token final : HandleObject
{
    explicit Token(std::wstring name) : account(std::move(name)) {}

    const std::wstring account;
};

thread_local std::shared_ptr<Token> t_token;

std::mutex g_mutex;
std::wstring g_computerName;

std::wstring ComputerName()
{
    const std::lock_guard lock(g_mutex);
    char name[HOST_NAME_MAX + 1] = {};
    return g_computerName.empty() && gethostname(name, HOST_NAME_MAX) == 0 ? FromUtf8(name) : g_computerName;
}

std::wstring ProcessAccount()
{
    passwd entry{};
    passwd* found = nullptr;
    char strings[4096];
    getpwuid_r(geteuid(), &entry, strings, sizeof strings, &found);
    return ComputerName() + L'\\' + (found ? FromUtf8(found->pw_name) : std::to_wstring(geteuid()));
}

BOOL CopyName(const std::wstring& name, LPWSTR buffer, DWORD* size)
{
    if (!buffer || *size <= name.size())
    {
        *size = DWORD(name.size() + 1);
        return FailWith(ERROR_MORE_DATA, FALSE);
    }
    *size = DWORD(name.copy(buffer, name.size()));
    buffer[*size] = 0;
    return TRUE;
}

} // namespace

PlatformHost::UserToken::UserToken(const std::wstring& user, const std::wstring& domain)
    : m_handle(OpenHandle(std::make_shared<Token>(domain + L'\\' + user)))
{}

PlatformHost::UserToken::~UserToken()
{
    CloseHandle(m_handle);
}

void PlatformHost::SetComputerName(std::wstring name)
{
    const std::lock_guard lock(g_mutex);
    g_computerName = std::move(name);
}

HANDLE GetCurrentThread() noexcept
{
    return reinterpret_cast<HANDLE>(~ULONG_PTR{1});
}

BOOL SetThreadToken(HANDLE* thread, HANDLE token) noexcept
{
    std::shared_ptr<Token> found = FromHandle<Token>(token);
    if ((thread && *thread != GetCurrentThread()) || (token && !found))
    {
        return FailWith(ERROR_INVALID_HANDLE, FALSE);
    }
    t_token = std::move(found);
    return TRUE;
}

BOOL OpenThreadToken(HANDLE thread, DWORD /*access*/, BOOL /*openAsSelf*/, HANDLE* token) noexcept
{
    if (thread != GetCurrentThread() || !t_token)
    {
        return FailWith(t_token ? ERROR_INVALID_HANDLE : ERROR_NO_TOKEN, FALSE);
    }
    return GuardLastError(FALSE, [&] {
        *token = OpenHandle(t_token);
        return TRUE;
    });
}

BOOL GetUserNameExW(EXTENDED_NAME_FORMAT /*format*/, LPWSTR name, ULONG* size) noexcept
{
    return GuardLastError(FALSE, [&] {
        Check(RunCallHook("GetUserNameExW"));
        return CopyName(t_token ? t_token->account : ProcessAccount(), name, size);
    });
}

BOOL GetComputerNameExW(COMPUTER_NAME_FORMAT /*format*/, LPWSTR name, DWORD* size) noexcept
{
    return GuardLastError(FALSE, [&] { return CopyName(ComputerName(), name, size); });
}
