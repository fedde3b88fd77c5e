#include "System/User.h"

#include "System/SizedQuery.h"
#include "kernel/Tokens.h"

bool User::GetCurrentUsersDomain(CXString& domain)
{
    const CXString account =
        QueryName([](LPWSTR name, DWORD* size) { return GetUserNameExW(NameSamCompatible, name, size); });
    domain = account.Left(account.Find(L'\\'));
    return !domain.IsEmpty();
}
