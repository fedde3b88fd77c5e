// One TrueType font, opened with FreeType: its bytes, its character map and its metrics in design units.
// It does not change once opened, and any thread may use it. Private to this folder.
#pragma once

#include "kernel/Types.h"

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace Platform
{

class Typeface
{
public:
    using File = std::shared_ptr<const std::vector<BYTE>>;

    static constexpr WORD kMissingGlyph = 0;

    // Null unless the file holds, at that index, a font with TrueType outlines and a Unicode character map.
    static std::shared_ptr<const Typeface> Open(File file, unsigned index);

    std::span<const BYTE> FileBytes() const;
    unsigned IndexInFile() const;
    bool LiesInCollection() const;

    // The file from this font's offset table on.
    std::span<const BYTE> FontBytes() const;

    const TT_Header& HeadTable() const;
    const TT_OS2& Os2Table() const; // all zero when the font has none

    // An entry of the naming table for Windows and US English; empty when there is none.
    std::wstring Name(unsigned nameId) const;

    int UnitsPerEm() const;
    int Ascent() const;
    int Descent() const;
    int ExternalLeading() const;

    // One glyph for each code unit.
    std::vector<WORD> GlyphsOf(std::wstring_view text) const;
    double WidthOf(std::wstring_view text) const;

private:
    Typeface(File file, unsigned index);

    bool IsUsable() const;

    File m_file;
    unsigned m_index;

    // FreeType objects serve one thread at a time, so each typeface has a library and a lock of its own.
    mutable std::mutex m_mutex;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> m_library{nullptr, FT_Done_FreeType};
    FT_Face m_face = nullptr; // owned by the library
};

} // namespace Platform
