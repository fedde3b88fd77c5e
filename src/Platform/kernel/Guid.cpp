#include "kernel/Guid.h"

#include "kernel/CallHook.h"
#include "kernel/Random.h"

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
