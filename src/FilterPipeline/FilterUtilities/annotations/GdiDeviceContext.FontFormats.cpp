// Embedded OpenType, TrueType and TrueType collections. The bytes are untrusted, so every read is checked.
#include "annotations/GdiDeviceContext.h"

#include "fonts/FontEmbedding.h"
#include "fonts/TrueTypeFormat.h"
#include "kernel/Errors.h"
#include "kernel/LittleEndian.h"

using namespace Platform::TrueType;

namespace
{

constexpr size_t kShortestEotFile = 91;
constexpr BYTE kEotXorKey = 0x50;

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
    if (ReadField<DWORD>(file, offset) != kVersion)
    {
        return 0;
    }

    const DWORD tableCount = ReadField<WORD>(file, offset + kTableCountField).value_or(0);
    UINT64 record = offset + kFontHeaderSize;
    for (DWORD table = 0; table < tableCount && record + kTableRecordSize < size; ++table, record += kTableRecordSize)
    {
        if (ReadField<DWORD>(file, record) == kNameTag)
        {
            return ReadField<DWORD>(file, record + kTableOffsetField).value_or(0);
        }
    }
    return 0;
}

WORD GdiDeviceContext::FindIndexOfTrueTypeFontWithinSourceCollection(const ByteBuffer& fontData,
                                                                     const ByteBuffer& collectionData)
{
    if (ReadField<DWORD>(collectionData, 0) != kCollectionTag)
    {
        return kNotInCollection;
    }

    const auto keyOf = [this](const ByteBuffer& file, DWORD offset) {
        return GetUniqueNumberRepresentingATrueTypeFont(file.data(), offset, file.getDword());
    };
    const DWORD key = keyOf(fontData, 0);
    const DWORD fontCount = ReadField<DWORD>(collectionData, kFontCountField).value_or(0);
    for (WORD index = 0; index < kNotInCollection && DWORD{index} < fontCount; ++index)
    {
        const std::optional<DWORD> offset = ReadField<DWORD>(collectionData, kFirstFontField + sizeof(DWORD) * index);
        if (!offset)
        {
            break;
        }
        if (keyOf(collectionData, *offset) == key)
        {
            return index;
        }
    }
    return kNotInCollection;
}
