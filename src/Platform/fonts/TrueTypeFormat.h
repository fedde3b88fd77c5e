// The layout of TrueType fonts and collections, and the one way to read their fields.
// Font bytes are untrusted: positions are 64 bits wide, so that no 32-bit offset can wrap them round.
#pragma once

#include "kernel/Types.h"

#include <optional>
#include <span>

namespace Platform::TrueType
{

constexpr DWORD kVersion = 0x00010000;
constexpr DWORD kCollectionTag = 0x74746366; // "ttcf"
constexpr DWORD kNameTag = 0x6E616D65;       // "name"
constexpr DWORD kOs2Tag = 0x4F532F32;        // "OS/2"

// A collection starts with its tag, the number of its fonts, and the offset of each font's header.
constexpr UINT64 kFontCountField = 8;
constexpr UINT64 kFirstFontField = 12;

// A font's header starts with its version and is followed by the table records, each of which starts with its tag.
constexpr UINT64 kTableCountField = 4;
constexpr UINT64 kFontHeaderSize = 12;
constexpr UINT64 kTableRecordSize = 16;
constexpr UINT64 kTableOffsetField = 8;

// A big-endian field; no value when it does not lie within the data.
template <typename Integer>
std::optional<Integer> ReadField(std::span<const BYTE> data, UINT64 position)
{
    if (position + sizeof(Integer) > data.size())
    {
        return std::nullopt;
    }
    Integer value = 0;
    for (const BYTE byte : data.subspan(position, sizeof(Integer)))
    {
        value = static_cast<Integer>(value << 8 | byte);
    }
    return value;
}

} // namespace Platform::TrueType
