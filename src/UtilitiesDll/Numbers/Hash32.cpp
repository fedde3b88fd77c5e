#include "Numbers/Hash32.h"

#include "kernel/Unicode.h"

UINT32 Hash32::GetHash32(std::span<const BYTE> bytes) noexcept
{
    constexpr UINT32 kOffsetBasis = 2166136261;
    constexpr UINT32 kPrime = 16777619;

    UINT32 hash = kOffsetBasis;
    for (const BYTE byte : bytes)
    {
        hash = (hash ^ byte) * kPrime;
    }
    return hash;
}

UINT32 Hash32::GetHash32(const CXString& text)
{
    return GetHash32(Platform::ToUtf16LeBytes(text.View()));
}
