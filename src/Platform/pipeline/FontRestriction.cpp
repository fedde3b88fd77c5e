/*
 * Finds the OS/2 table in a font's table directory and turns its embedding flags into one
 * restriction. Offsets come from the font itself, so every read goes through RequireField, which
 * fails when the field cannot be read.
 */
#include "pipeline/FontRestriction.h"

#include "fonts/TrueTypeFormat.h"
#include "kernel/Guard.h"

namespace Platform
{
namespace
{

using namespace TrueType;

constexpr std::size_t kEmbeddingField = 8; // in the OS/2 table

template <typename Integer>
Integer RequireField(std::span<const BYTE> font, std::size_t offset)
{
    const std::optional<Integer> value = ReadField<Integer>(font, offset);
    if (!value)
    {
        Fail(HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
    }
    return *value;
}

// Where several flags are set, the most permissive one holds.
EXpsFontRestriction RestrictionOfFlags(WORD flags)
{
    // The order makes the choice: flags of 0x000C, editable and preview together, match the
    // editable one first.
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
    const bool isCollection = RequireField<DWORD>(font, 0) == kCollectionTag;
    const std::size_t header = isCollection ? RequireField<DWORD>(font, kFirstFontField) : 0;
    const std::size_t tableCount = RequireField<WORD>(font, header + kTableCountField);
    for (std::size_t table = 0; table < tableCount; ++table)
    {
        const std::size_t record = header + kFontHeaderSize + table * kTableRecordSize;
        if (RequireField<DWORD>(font, record) == kOs2Tag)
        {
            // Counted from the start of the data, also in a collection, so `header` is not added.
            const std::size_t os2 = RequireField<DWORD>(font, record + kTableOffsetField);
            return RestrictionOfFlags(RequireField<WORD>(font, os2 + kEmbeddingField));
        }
    }
    // A font without an OS/2 table states no restriction and counts as installable.
    return Xps_Restricted_Font_Installable;
}

} // namespace Platform
