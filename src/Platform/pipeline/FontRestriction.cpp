#include "pipeline/FontRestriction.h"

#include "kernel/Guard.h"

namespace Platform
{
namespace
{

constexpr DWORD kCollectionTag = 0x74746366; // "ttcf"
constexpr DWORD kOs2Tag = 0x4F532F32;        // "OS/2"

constexpr std::size_t kFirstFontField = 12;  // in a collection's header
constexpr std::size_t kTableCountField = 4;  // in a font's header
constexpr std::size_t kFontHeaderSize = 12;  // the table records follow it
constexpr std::size_t kTableRecordSize = 16; // each starts with its tag
constexpr std::size_t kTableOffsetField = 8; // in a table record
constexpr std::size_t kEmbeddingField = 8;   // in the OS/2 table

template <typename Integer>
Integer ReadBigEndian(std::span<const BYTE> font, std::size_t offset)
{
    if (offset + sizeof(Integer) > font.size())
    {
        Fail(HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
    }
    Integer value = 0;
    for (const BYTE byte : font.subspan(offset, sizeof(Integer)))
    {
        value = Integer(value << 8 | byte);
    }
    return value;
}

// Where several flags are set, the most permissive one holds.
EXpsFontRestriction RestrictionOfFlags(WORD flags)
{
    for (const EXpsFontRestriction restriction :
         {Xps_Restricted_Font_Editable, Xps_Restricted_Font_PreviewPrint, Xps_Restricted_Font_NoEmbedding})
    {
        if (flags & restriction)
        {
            return restriction;
        }
    }
    return Xps_Restricted_Font_Installable;
}

} // namespace

EXpsFontRestriction RestrictionOfFont(std::span<const BYTE> font)
{
    const bool isCollection = ReadBigEndian<DWORD>(font, 0) == kCollectionTag;
    const std::size_t header = isCollection ? ReadBigEndian<DWORD>(font, kFirstFontField) : 0;
    const std::size_t tableCount = ReadBigEndian<WORD>(font, header + kTableCountField);
    for (std::size_t table = 0; table < tableCount; ++table)
    {
        const std::size_t record = header + kFontHeaderSize + table * kTableRecordSize;
        if (ReadBigEndian<DWORD>(font, record) == kOs2Tag)
        {
            const std::size_t os2 = ReadBigEndian<DWORD>(font, record + kTableOffsetField);
            return RestrictionOfFlags(ReadBigEndian<WORD>(font, os2 + kEmbeddingField));
        }
    }
    return Xps_Restricted_Font_Installable;
}

} // namespace Platform
