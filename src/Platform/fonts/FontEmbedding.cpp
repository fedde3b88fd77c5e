/*
 * Writes the font selected into a context as an Embedded OpenType file, handed to the caller's
 * callback in one piece. TTEmbedFont checks the arguments and the licence bits, Embed settles
 * whether to subset, Extract builds a font file of its own with HarfBuzz, and ToEmbeddedOpenType
 * puts the header before it. The header is read from the extracted font, not from the source, so
 * that it agrees with the bytes that follow. Callers reach the function through its registration
 * under the name of the library.
 */
#include "fonts/FontEmbedding.h"

#include "fonts/GdiObjects.h"
#include "kernel/Guard.h"
#include "kernel/Libraries.h"
#include "kernel/LittleEndian.h"
#include "kernel/Unicode.h"

#include <optional>
#include <type_traits>

#include <hb-subset.h>

#include FT_TRUETYPE_IDS_H

using namespace Platform;

namespace
{

template <typename Object>
using HarfBuzzPtr = std::unique_ptr<Object, void (*)(Object*)>;

// The characters to keep; without a value, the whole font.
using Selection = std::optional<std::wstring>;

// Stamps are set glyph by glyph from the character map, so no reader consults these.
constexpr hb_tag_t kLayoutTables[] = {
    HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('G', 'P', 'O', 'S'),
    HB_TAG('G', 'S', 'U', 'B'),
    HB_TAG('M', 'A', 'T', 'H'),
};

// The version fixes the layout that Describe writes, so the two have to change together.
constexpr DWORD kEotVersion = 0x00020001;
constexpr WORD kEotMagicNumber = 0x504C;
constexpr WORD kItalicSelection = 0x0001;

// Where a font sets several of these bits, the most permissive holds.
ULONG PrivilegesOf(const Typeface& typeface)
{
    // The first bit that matches decides, so the order counts: an fsType of 0x000C, editable and
    // preview, gives EMBED_EDITABLE. The bitmap bit stands first because it rules out embedding
    // outlines whatever the others allow. With none of the four bits set, the font is installable.
    constexpr std::pair<WORD, ULONG> kPrivileges[] = {
        {FT_FSTYPE_BITMAP_EMBEDDING_ONLY, EMBED_NOEMBEDDING},
        {FT_FSTYPE_EDITABLE_EMBEDDING, EMBED_EDITABLE},
        {FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING, EMBED_PREVIEWPRINT},
        {FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING, EMBED_NOEMBEDDING},
    };
    for (const auto& [bit, privileges] : kPrivileges)
    {
        if ((typeface.Os2Table().fsType & bit) != 0)
        {
            return privileges;
        }
    }
    return EMBED_INSTALLABLE;
}

void Select(hb_subset_input_t& input, const Selection& characters)
{
    // Keeps the shape of the glyph for missing characters, which subsetting would otherwise empty.
    hb_subset_input_set_flags(&input, HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    hb_set_t* const codePoints = hb_subset_input_unicode_set(&input);
    if (!characters)
    {
        // The sets start out empty, so inverting them selects everything. The glyphs are needed
        // too, for those that no character leads to.
        hb_set_invert(codePoints);
        hb_set_invert(hb_subset_input_glyph_set(&input));
        return;
    }

    // With the space, the subset has a character map even when the font has none of the characters.
    hb_set_add(codePoints, U' ');
    // The loop has no step of its own: NextCodePoint moves the position past what it read.
    for (size_t position = 0; position < characters->size();)
    {
        hb_set_add(codePoints, NextCodePoint(*characters, position));
    }
    for (const hb_tag_t table : kLayoutTables)
    {
        hb_set_add(hb_subset_input_set(&input, HB_SUBSET_SETS_DROP_TABLE_TAG), table);
    }
}

// A font in a file of its own, also when the source lies in a collection; null on failure.
std::shared_ptr<const Typeface> Extract(const Typeface& typeface, const Selection& characters)
{
    const std::string_view file = AsText(typeface.FileBytes());
    // The blob borrows the bytes of the typeface without copying them, so the typeface must
    // outlive the blob and the face made from it. Both end with this function.
    const HarfBuzzPtr<hb_blob_t> sourceFile(
        hb_blob_create(file.data(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr),
        hb_blob_destroy);
    const HarfBuzzPtr<hb_face_t> source(hb_face_create(sourceFile.get(), typeface.IndexInFile()), hb_face_destroy);
    const HarfBuzzPtr<hb_subset_input_t> input(hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    if (!input)
    {
        return nullptr;
    }

    Select(*input, characters);
    const HarfBuzzPtr<hb_face_t> subset(hb_subset_or_fail(source.get(), input.get()), hb_face_destroy);
    if (!subset)
    {
        return nullptr;
    }

    const HarfBuzzPtr<hb_blob_t> subsetFile(hb_face_reference_blob(subset.get()), hb_blob_destroy);
    unsigned size = 0;
    const char* const bytes = hb_blob_get_data(subsetFile.get(), &size);
    // Copies the bytes before subsetFile releases them. The index is 0 because the new file holds
    // a single font. Opening it as a Typeface lets Describe read the tables of the subset.
    return Typeface::Open(std::make_shared<std::vector<BYTE>>(bytes, bytes + size), 0);
}

// The header of an Embedded OpenType file, after its two sizes.
std::vector<BYTE> Describe(const Typeface& typeface, ULONG flags, BYTE characterSet)
{
    // The order and width of the writes below are the file format itself. Numbers go out in
    // little-endian order, unlike those within the font.
    const TT_OS2& os2 = typeface.Os2Table();
    LittleEndianWriter header;
    header.Write<DWORD>(kEotVersion);
    header.Write<DWORD>(flags);
    header.WriteBytes(os2.panose);
    header.Write<BYTE>(characterSet);
    // The italic flag is the lowest bit, so it survives the narrowing to a byte.
    header.Write<BYTE>(os2.fsSelection & kItalicSelection);
    header.Write<DWORD>(os2.usWeightClass);
    header.Write<WORD>(os2.fsType);
    header.Write<WORD>(kEotMagicNumber);
    for (const FT_ULong range : {os2.ulUnicodeRange1, os2.ulUnicodeRange2, os2.ulUnicodeRange3, os2.ulUnicodeRange4,
                                 os2.ulCodePageRange1, os2.ulCodePageRange2})
    {
        header.Write(static_cast<DWORD>(range));
    }
    // Has to be the checksum of the very font that is embedded, which is why the extracted
    // typeface is passed in.
    header.Write(static_cast<DWORD>(typeface.HeadTable().CheckSum_Adjust));
    const BYTE reserved[16] = {};
    header.WriteBytes(reserved);

    const std::wstring rootString;
    // Each name is written as two bytes of padding, its length and its text. The length counts
    // bytes, not characters: "Arial" gives 10.
    for (const std::wstring& text :
         {typeface.Name(TT_NAME_ID_FONT_FAMILY), typeface.Name(TT_NAME_ID_FONT_SUBFAMILY),
          typeface.Name(TT_NAME_ID_VERSION_STRING), typeface.Name(TT_NAME_ID_FULL_NAME), rootString})
    {
        const std::vector<BYTE> bytes = ToUtf16LeBytes(text);
        const WORD padding = 0;
        header.Write(padding);
        header.Write(static_cast<WORD>(bytes.size()));
        header.WriteBytes(bytes);
    }
    return header.Take();
}

std::vector<BYTE> ToEmbeddedOpenType(const Typeface& typeface, ULONG flags, BYTE characterSet)
{
    const std::vector<BYTE> description = Describe(typeface, flags, characterSet);
    const std::span<const BYTE> font = typeface.FileBytes();

    LittleEndianWriter file;
    // The total includes the two size fields themselves: a description of 200 bytes and a font of
    // 1000 give 8 + 200 + 1000 = 1208.
    file.Write(static_cast<DWORD>(2 * sizeof(DWORD) + description.size() + font.size()));
    file.Write(static_cast<DWORD>(font.size()));
    file.WriteBytes(description);
    file.WriteBytes(font);
    return file.Take();
}

LONG Embed(const GdiFont& font, Selection characters, WRITEEMBEDPROC write, void* stream)
{
    // Must come before both uses of characters below: without a value, Extract keeps the whole
    // font and the header does not claim a subset.
    if ((font.typeface->Os2Table().fsType & FT_FSTYPE_NO_SUBSETTING) != 0)
    {
        characters.reset();
    }
    const std::shared_ptr<const Typeface> extract = Extract(*font.typeface, characters);
    RETURN_HR_IF(E_SUBSETTINGFAILED, !extract);

    const std::vector<BYTE> file = ToEmbeddedOpenType(*extract, characters ? TTEMBED_SUBSET : 0, font.characterSet);
    // A callback that takes fewer bytes than offered counts as a failure; the rest is not offered
    // again.
    return write(stream, file.data(), static_cast<ULONG>(file.size())) == file.size() ? E_NONE : E_STREAMINVALID;
}

LONG TTEmbedFont(HDC context, ULONG flags, ULONG characterSet, ULONG* privileges, ULONG* status, WRITEEMBEDPROC write,
                 void* stream, USHORT* characters, USHORT characterCount, USHORT /*language*/, TTEMBEDINFO* information)
{
    // The shared pointer keeps the font alive until the call ends, even if another one is selected
    // meanwhile. The checks run in this order, and the first that fails decides the error code.
    const std::shared_ptr<const GdiFont> font = SelectedFont(context);
    RETURN_HR_IF(E_HDCINVALID, !font);
    RETURN_HR_IF(E_API_NOTIMPL, flags != TTEMBED_SUBSET || characterSet != CHARSET_UNICODE || information);
    RETURN_HR_IF(E_CHARCODECOUNTINVALID, characterCount == 0);
    RETURN_HR_IF(E_CHARCODESETINVALID, !characters);
    RETURN_HR_IF(E_STREAMINVALID, !write);
    RETURN_HR_IF(E_PRIVSINVALID, !privileges || !status);

    *status = 0;
    *privileges = PrivilegesOf(*font->typeface);
    // The privileges are already stored at this point, so a refused caller can still read
    // EMBED_NOEMBEDDING from them.
    RETURN_HR_IF(E_PRIVSINVALID, *privileges == EMBED_NOEMBEDDING);

    return GuardLastError(E_EXCEPTION, [&] {
        // The characters are copied by their count and need no terminating null.
        return Embed(*font, std::wstring(characters, characters + characterCount), write, stream);
    });
}

// The cast to FARPROC drops the signature, so this is what keeps the function in step with the
// type that callers cast back to.
static_assert(std::is_same_v<decltype(&TTEmbedFont), TTEmbedFontProc>);
const ExportRegistration kRegistration{L"T2Embed.dll", "TTEmbedFont", reinterpret_cast<FARPROC>(&TTEmbedFont)};

} // namespace
