// Users and the machine's name. Without a token a thread is the process's user, whose domain is the machine.
#pragma once

#include "kernel/Types.h"

#include <string>

namespace PlatformHost
{

// Owns a security token for SetThreadToken.
class NV_PLATFORM_API UserToken
{
public:
    UserToken(const std::wstring& user, const std::wstring& domain);
    UserToken(const UserToken&) = delete;
    UserToken& operator=(const UserToken&) = delete;
    ~UserToken();

    HANDLE Handle() const { return m_handle; }

private:
    HANDLE m_handle;
};

// An empty name brings back the system's own.
NV_PLATFORM_API void SetComputerName(std::wstring name);

} // namespace PlatformHost
