/*
 * Opens one font of a file held in memory through FreeType and answers questions about its names,
 * glyphs and measures. A failed opening leaves the face null; Open tests for that and hands out
 * only usable typefaces, so the other methods use the face without a check. All measures are in
 * design units, left for the caller to scale. Names, glyphs and widths are looked up under the
 * lock; the other answers read what was settled at opening.
 */
#include "fonts/Typeface.h"

#include "fonts/TrueTypeFormat.h"
#include "kernel/Unicode.h"

#include <algorithm>

#include FT_ADVANCES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TAGS_H

namespace Platform
{
namespace
{

using namespace TrueType;

// FreeType reads the upper half of an index as an instance of a variable font.
constexpr unsigned kLargestIndex = 0xFFFF;

} // namespace

std::shared_ptr<const Typeface> Typeface::Open(File file, unsigned index)
{
    // The constructor is private, out of reach of std::make_shared.
    const std::shared_ptr<const Typeface> typeface(new Typeface(std::move(file), index));
    return typeface->IsUsable() ? typeface : nullptr;
}

Typeface::Typeface(File file, unsigned index) : m_file(std::move(file)), m_index(index)
{
    FT_Library library = nullptr;
    // An index of 0x10000 would otherwise open font 0 as its first named instance.
    if (index > kLargestIndex || FT_Init_FreeType(&library) != FT_Err_Ok)
    {
        return;
    }
    m_library.reset(library);
    // FreeType reads these bytes in place and makes no copy. The file is declared before the
    // library, so it is destroyed after it, and with the library goes the face.
    if (FT_New_Memory_Face(library, m_file->data(), static_cast<FT_Long>(m_file->size()), index, &m_face) != FT_Err_Ok)
    {
        m_face = nullptr;
    }
}

bool Typeface::IsUsable() const
{
    // FreeType selects a Unicode character map on opening; a null one means that the font has
    // none.
    if (m_face == nullptr || m_face->charmap == nullptr || !FT_IS_SCALABLE(m_face))
    {
        return false;
    }

    // FreeType also opens packed fonts, whose bytes no caller could use.
    const DWORD signature = ReadField<DWORD>(FileBytes(), 0).value_or(0);
    const bool isPlain = signature == kVersion || signature == TTAG_true || signature == kCollectionTag;

    FT_ULong outlinesSize = 0;
    // Without a buffer this only asks for the table's length, and it fails when there is no such
    // table, as in a font with CFF outlines.
    return isPlain && FT_Load_Sfnt_Table(m_face, TTAG_glyf, 0, nullptr, &outlinesSize) == FT_Err_Ok &&
           UnitsPerEm() > 0 && Ascent() + Descent() > 0;
}

std::span<const BYTE> Typeface::FileBytes() const
{
    return *m_file;
}

unsigned Typeface::IndexInFile() const
{
    return m_index;
}

bool Typeface::LiesInCollection() const
{
    return ReadField<DWORD>(FileBytes(), 0) == kCollectionTag;
}

std::span<const BYTE> Typeface::FontBytes() const
{
    // The entry and what it points to lie within the file: FreeType has opened the font through them.
    const UINT64 entry = kFirstFontField + sizeof(DWORD) * m_index;
    return FileBytes().subspan(LiesInCollection() ? ReadField<DWORD>(FileBytes(), entry).value() : 0);
}

const TT_Header& Typeface::HeadTable() const
{
    return *static_cast<const TT_Header*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_HEAD));
}

const TT_OS2& Typeface::Os2Table() const
{
    static const TT_OS2 kAbsent{};
    const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    return table != nullptr ? *table : kAbsent;
}

std::wstring Typeface::Name(unsigned nameId) const
{
    const std::lock_guard lock(m_mutex);
    std::wstring name;
    for (FT_UInt index = 0; index < FT_Get_Sfnt_Name_Count(m_face) && name.empty(); ++index)
    {
        FT_SfntName entry{};
        if (FT_Get_Sfnt_Name(m_face, index, &entry) == FT_Err_Ok && entry.name_id == nameId &&
            entry.platform_id == TT_PLATFORM_MICROSOFT && entry.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
        {
            // The length so far gives the next position: after 3 units it is byte 6. An odd last
            // byte is dropped.
            while (const auto unit = ReadField<WORD>({entry.string, entry.string_len}, name.size() * sizeof(WORD)))
            {
                name += static_cast<wchar_t>(*unit);
            }
        }
    }
    return name;
}

int Typeface::UnitsPerEm() const
{
    return m_face->units_per_EM;
}

int Typeface::Ascent() const
{
    return Os2Table().usWinAscent != 0 ? Os2Table().usWinAscent : m_face->ascender;
}

int Typeface::Descent() const
{
    // Tests the ascent, not the descent, so that both come from the same source. The face's
    // descender is negative below the baseline: -400 becomes 400.
    return Os2Table().usWinAscent != 0 ? Os2Table().usWinDescent : -m_face->descender;
}

int Typeface::ExternalLeading() const
{
    // A line distance of 2400 with 1800 and 500 leaves 100; a smaller distance than the two
    // together leaves 0.
    return std::max(0, m_face->height - Ascent() - Descent());
}

std::vector<WORD> Typeface::GlyphsOf(std::wstring_view text) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<WORD> glyphs;
    for (size_t position = 0; position < text.size();)
    {
        const auto glyph = static_cast<WORD>(FT_Get_Char_Index(m_face, NextCodePoint(text, position)));
        // The position has already moved past the character. A surrogate pair at 0 moves it to 2,
        // so both units get the glyph; a character that the font lacks gets 0.
        glyphs.resize(position, glyph);
    }
    return glyphs;
}

double Typeface::WidthOf(std::wstring_view text) const
{
    const std::lock_guard lock(m_mutex);
    double width = 0;
    for (size_t position = 0; position < text.size();)
    {
        FT_Fixed advance = 0;
        // Without scaling the advance comes in design units, unhinted. If it cannot be had, the
        // character adds nothing.
        FT_Get_Advance(m_face, FT_Get_Char_Index(m_face, NextCodePoint(text, position)), FT_LOAD_NO_SCALE, &advance);
        width += static_cast<double>(advance);
    }
    return width;
}

} // namespace Platform
