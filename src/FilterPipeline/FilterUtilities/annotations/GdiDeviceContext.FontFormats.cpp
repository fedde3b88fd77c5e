// Embedded OpenType, TrueType and TrueType collections. The bytes are untrusted: positions are 64 bits wide, so that no
// 32-bit offset can wrap them round, and every read is checked.
#include "annotations/GdiDeviceContext.h"

#include "fonts/FontEmbedding.h"
#include "kernel/Errors.h"
#include "kernel/LittleEndian.h"

#include <algorithm>

namespace
{

constexpr size_t kShortestEotFile = 91;
constexpr BYTE kEotXorKey = 0x50;

constexpr DWORD kTrueTypeVersion = 0x00010000;
constexpr DWORD kNameTag = 0x6E616D65;       // 'name'
constexpr DWORD kCollectionTag = 0x74746366; // 'ttcf'

constexpr UINT64 kTableCountField = 4;
constexpr UINT64 kOffsetTableSize = 12;
constexpr UINT64 kTableRecordSize = 16;
constexpr UINT64 kTableOffsetField = 8;

constexpr UINT64 kFontCountField = 8;
constexpr UINT64 kFontOffsetsStart = 12;

// 0 when the field does not lie within the data.
template <typename Integer>
DWORD ReadBigEndian(std::span<const BYTE> data, UINT64 position)
{
    DWORD value = 0;
    if (position + sizeof(Integer) <= data.size())
    {
        for (const BYTE byte : data.subspan(position, sizeof(Integer)))
        {
            value = (value << 8) | byte;
        }
    }
    return value;
}

} // namespace

HRESULT GdiDeviceContext::ConvertEmbeddedOpenTypeDataToTtf(ByteBuffer& data)
{
    Platform::LittleEndianReader header(data);
    const auto totalSize = header.Read<DWORD>();
    const auto fontSize = header.Read<DWORD>();
    header.Read<DWORD>(); // the version
    const auto flags = header.Read<DWORD>();
    if (data.size() < kShortestEotFile || totalSize != data.size() || fontSize > totalSize ||
        (flags & TTEMBED_TTCOMPRESSED) != 0)
    {
        data.clear();
        return E_FAIL;
    }

    data.erase(data.begin(), data.end() - fontSize);
    if ((flags & TTEMBED_XORENCRYPTDATA) != 0)
    {
        for (BYTE& byte : data)
        {
            byte ^= kEotXorKey;
        }
    }
    return S_OK;
}

DWORD GdiDeviceContext::GetUniqueNumberRepresentingATrueTypeFont(const BYTE* data, DWORD offset, DWORD size)
{
    const std::span<const BYTE> file(data, data ? size : 0);
    if (ReadBigEndian<DWORD>(file, offset) != kTrueTypeVersion)
    {
        return 0;
    }

    const DWORD tableCount = ReadBigEndian<WORD>(file, offset + kTableCountField);
    UINT64 record = offset + kOffsetTableSize;
    for (DWORD table = 0; table < tableCount && record + kTableRecordSize < size; ++table, record += kTableRecordSize)
    {
        if (ReadBigEndian<DWORD>(file, record) == kNameTag)
        {
            return ReadBigEndian<DWORD>(file, record + kTableOffsetField);
        }
    }
    return 0;
}

WORD GdiDeviceContext::FindIndexOfTrueTypeFontWithinSourceCollection(const ByteBuffer& fontData,
                                                                     const ByteBuffer& collectionData)
{
    if (ReadBigEndian<DWORD>(collectionData, 0) != kCollectionTag)
    {
        return kNotInCollection;
    }

    const DWORD key = GetUniqueNumberRepresentingATrueTypeFont(fontData.data(), 0, fontData.getDword());
    const DWORD fontCount = std::min<DWORD>(ReadBigEndian<DWORD>(collectionData, kFontCountField), kNotInCollection);
    UINT64 entry = kFontOffsetsStart;
    for (DWORD index = 0; index < fontCount && entry + sizeof(DWORD) <= collectionData.size();
         ++index, entry += sizeof(DWORD))
    {
        const DWORD offset = ReadBigEndian<DWORD>(collectionData, entry);
        if (GetUniqueNumberRepresentingATrueTypeFont(collectionData.data(), offset, collectionData.getDword()) == key)
        {
            return static_cast<WORD>(index);
        }
    }
    return kNotInCollection;
}
