/*
 * Checks font selection, text measuring and font embedding through the GDI calls, and the refusal
 * of bytes that are no font. The fixture holds one device context, and its helpers choose a font
 * and ask about it. The embedding test collects the output in a string and then reads its header
 * field by field, in the order of the file.
 */
#include "fonts/FontEmbedding.h"
#include "fonts/Gdi.h"
#include "host/Fonts.h"
#include "kernel/Errors.h"
#include "kernel/Libraries.h"
#include "kernel/LittleEndian.h"
#include "kernel/Unicode.h"

#include <gtest/gtest.h>

namespace
{

class Fonts : public testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(DeleteDC(m_context)); }

    // The font is deleted at once, which a context has to bear.
    void Select(std::wstring_view faceName, LONG height, LONG weight = FW_NORMAL, BYTE charset = DEFAULT_CHARSET)
    {
        LOGFONTW description{.lfHeight = height, .lfWeight = weight, .lfCharSet = charset};
        // Copies at most 32 characters, so a longer name fills the field and leaves no closing
        // null.
        faceName.copy(description.lfFaceName, LF_FACESIZE);
        const HFONT font = CreateFontIndirectW(&description);
        ASSERT_NE(SelectObject(m_context, font), nullptr);
        ASSERT_TRUE(DeleteObject(font));
        // The handle is dead by now and cannot be selected again, but the context goes on using
        // the font.
        ASSERT_EQ(SelectObject(m_context, font), nullptr);
    }

    LONG WidthOf(std::wstring_view text)
    {
        SIZE extent{};
        return GetTextExtentPoint32W(m_context, text.data(), static_cast<int>(text.size()), &extent) ? extent.cx : -1;
    }

    bool HasGlyph(wchar_t character)
    {
        WORD glyph = 0;
        // Glyph 0 is the one shown for a missing character, so it counts as not found.
        return GetGlyphIndicesW(m_context, &character, 1, &glyph, 0) == 1 && glyph != 0;
    }

    const HDC m_context = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
};

TEST_F(Fonts, TheDescriptionChoosesAndScalesTheTypeface)
{
    // No font has been selected yet, so measuring fails.
    EXPECT_EQ(WidthOf(L"i"), -1);

    // Liberation Sans has 2048 units to the em and 2288 to the cell; "i" is 455 wide, or 569 in bold.
    Select(L"Arial", -2048);
    EXPECT_EQ(WidthOf(L"i"), 455);
    Select(L"arial", 2288, 700);
    EXPECT_EQ(WidthOf(L"i"), 569);

    Select(L"A face that fills all of the name", -16);
    EXPECT_TRUE(HasGlyph(L'A'));
    // No face has this name, so the character set has to lead to one with Chinese characters.
    Select(L"No such face", -16, FW_NORMAL, GB2312_CHARSET);
    EXPECT_TRUE(HasGlyph(L'机'));
}

TEST_F(Fonts, EmbeddingWritesAnEmbeddedOpenTypeHeader)
{
    const HMODULE library = LoadLibraryW(L"t2embed.dll");
    const auto embed = reinterpret_cast<TTEmbedFontProc>(GetProcAddress(library, "TTEmbedFont"));
    ASSERT_NE(embed, nullptr);
    EXPECT_EQ(GetProcAddress(library, "TTLoadEmbeddedFont"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"other.dll"), nullptr);

    std::string file;
    // Captures nothing, since only such a lambda converts to a plain function pointer. The string
    // arrives through the stream argument.
    const WRITEEMBEDPROC append = [](void* stream, const void* bytes, ULONG count) {
        static_cast<std::string*>(stream)->append(static_cast<const char*>(bytes), count);
        return count;
    };
    const WRITEEMBEDPROC refuse = [](void*, const void*, ULONG) { return ULONG{0}; };
    USHORT character = 'A';
    ULONG privileges = 0;
    ULONG status = 0;
    const auto embedWith = [&](WRITEEMBEDPROC write) {
        return embed(m_context, TTEMBED_SUBSET, CHARSET_UNICODE, &privileges, &status, write, &file, &character, 1, 0,
                     nullptr);
    };
    // Fails for want of a selected font. Neither this call nor the refused one may add to the
    // string, whose size is compared with the header below.
    EXPECT_EQ(embedWith(append), E_HDCINVALID);
    Select(L"Liberation Serif", -16);
    EXPECT_EQ(embedWith(refuse), E_STREAMINVALID);
    ASSERT_EQ(embedWith(append), E_NONE);
    EXPECT_EQ(privileges, EMBED_INSTALLABLE);
    EXPECT_TRUE(FreeLibrary(library));

    // Each read moves on, so fields that are not checked must still be read past.
    Platform::LittleEndianReader header(Platform::AsBytes(file));
    EXPECT_EQ(header.Read<DWORD>(), file.size());
    const auto fontSize = header.Read<DWORD>();
    EXPECT_EQ(header.Read<DWORD>(), 0x00020001U);
    EXPECT_EQ(header.Read<DWORD>(), TTEMBED_SUBSET);
    header.ReadBytes(12);
    EXPECT_EQ(header.Read<DWORD>(), 400U);
    header.Read<WORD>();
    EXPECT_EQ(header.Read<WORD>(), 0x504C);
    header.ReadBytes(44);

    // A name is a zero word, its length in bytes and then its UTF-16 text.
    const auto readName = [&] {
        EXPECT_EQ(header.Read<WORD>(), 0);
        return Platform::FromUtf16LeBytes(header.ReadBytes(header.Read<WORD>()));
    };
    EXPECT_EQ(readName(), L"Liberation Serif");
    EXPECT_EQ(readName(), L"Regular");
    EXPECT_TRUE(readName().starts_with(L"Version"));
    EXPECT_EQ(readName(), L"Liberation Serif");
    EXPECT_EQ(readName(), L"");
    EXPECT_TRUE(Platform::AsText(header.ReadBytes(fontSize)).starts_with(std::string_view("\0\1\0\0", 4)));
    // The font data ends the file, so a wrong length in any field before it would show here.
    EXPECT_TRUE(header.AtEnd());
}

TEST(HostFonts, RefuseWhatIsNoFont)
{
    // No bytes, a collection tag with nothing after it, and text long enough to get past a mere
    // check of size.
    for (const std::string_view bytes : {"", "ttcf", "This is long enough to be an offset table."})
    {
        EXPECT_THROW(PlatformHost::ScopedFont(L"Mine", Platform::AsBytes(bytes)), std::invalid_argument);
    }
}

} // namespace
