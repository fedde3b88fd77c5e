#include "kernel/Guid.h"

#include "kernel/CallHook.h"
#include "kernel/Random.h"

#include <algorithm>
#include <cwchar>

HRESULT CoCreateGuid(GUID* guid) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !guid);
    RETURN_IF_FAILED(Platform::RunCallHook("CoCreateGuid"));
    const NTSTATUS status =
        BCryptGenRandom(nullptr, reinterpret_cast<BYTE*>(guid), sizeof *guid, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    RETURN_HR_IF(E_FAIL, !BCRYPT_SUCCESS(status));

    // RFC 4122: version 4 (random), variant 1.
    guid->Data3 = (guid->Data3 & 0x0FFF) | 0x4000;
    guid->Data4[0] = (guid->Data4[0] & 0x3F) | 0x80;
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity) noexcept
{
    constexpr int kNeeded = 39;
    if (!text || capacity < kNeeded)
    {
        return 0;
    }
    const BYTE* tail = guid.Data4;
    std::swprintf(text, kNeeded, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
    return kNeeded;
}

HRESULT CLSIDFromString(LPCWSTR text, CLSID* guid) noexcept
{
    constexpr std::wstring_view kShape = L"{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    constexpr std::wstring_view kDigits = L"0123456789abcdefABCDEF";
    const auto fits = [kDigits](wchar_t character, wchar_t shape) {
        return shape == L'x' ? kDigits.find(character) != kDigits.npos : character == shape;
    };
    RETURN_HR_IF(E_INVALIDARG, !text || !guid);
    RETURN_HR_IF(CO_E_CLASSSTRING, !std::ranges::equal(std::wstring_view(text), kShape, fits));

    char withoutBraces[kShape.size() - 1] = {};
    std::copy_n(text + 1, kShape.size() - 2, withoutBraces);
    *guid = MakeGuid(withoutBraces);
    return S_OK;
}
