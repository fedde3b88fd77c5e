#include "System/OperatingSystem.h"

#include "System/SizedQuery.h"
#include "kernel/Tokens.h"
#include "locale/Locale.h"

bool OperatingSystem::UseEnglishPaperSizes()
{
    constexpr std::wstring_view kLetter = L"1";
    wchar_t paperSize[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, paperSize, int(std::size(paperSize)));
    return paperSize == kLetter;
}

CXString OperatingSystem::GetFullComputerName()
{
    return QueryName(
        [](LPWSTR name, DWORD* size) { return GetComputerNameExW(ComputerNameDnsFullyQualified, name, size); });
}
