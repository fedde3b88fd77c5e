/*
 * Checks the font work behind a stamp: cutting a font down to the characters of a text, honouring
 * its licence, finding its file and its index in a collection, choosing a fallback family and
 * measuring text. Subsets are judged by a separate font checker and by installing them under a new
 * face name and asking the same class about them. The named fonts have to be installed.
 */
#include "annotations/GdiDeviceContext.h"
#include "host/CallHooks.h"
#include "host/Fonts.h"
#include "kernel/LittleEndian.h"
#include "kernel/Unicode.h"
#include "support/DebugOutputCapture.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <climits>

using namespace PlatformHost;

namespace
{

constexpr const wchar_t* kLatinFace = L"Liberation Sans";
constexpr const wchar_t* kChineseFace = L"WenQuanYi Micro Hei";
constexpr const wchar_t* kSecondChineseFace = L"WenQuanYi Micro Hei Mono";

// Exposes the header conversion and fills in the character set and size that these tests keep
// fixed.
struct Context : GdiDeviceContext
{
    using GdiDeviceContext::ConvertEmbeddedOpenTypeDataToTtf;

    ByteBuffer Subset(const CXString& faceName, const CXString& text)
    {
        return GetFontSubset(faceName, DEFAULT_CHARSET, 12, text);
    }

    ByteBuffer FileOf(const CXString& faceName)
    {
        return GetTheFontData(faceName, DEFAULT_CHARSET, 12, isCollection, index);
    }

    // FileOf overwrites both. The starting values differ from those of a plain font file, false
    // and 0, so a call that left them alone would show.
    bool isCollection = true;
    WORD index = 7;
};

ByteBuffer BigEndian(std::initializer_list<DWORD> values)
{
    ByteBuffer bytes;
    for (const DWORD value : values)
    {
        bytes.insert(bytes.end(), {BYTE(value >> 24), BYTE(value >> 16), BYTE(value >> 8), BYTE(value)});
    }
    return bytes;
}

// The licence bits are the fifth word of the table "OS/2".
ByteBuffer WithLicenceBits(ByteBuffer font, WORD bits)
{
    // The first match is the record in the table directory, which precedes the tables. Bytes 9 to
    // 11 of the record are the low three bytes of the big-endian table offset: 00 01 58 gives
    // 0x158.
    const size_t record = Platform::AsText(font).find("OS/2");
    const size_t table = font.at(record + 9) << 16 | font.at(record + 10) << 8 | font.at(record + 11);
    font.at(table + 8) = BYTE(bits >> 8);
    font.at(table + 9) = BYTE(bits);
    return font;
}

CommandResult Sanitize(const ByteBuffer& font)
{
    const TemporaryFolder folder;
    WriteFile(folder / "font.ttf", Platform::AsText(font));
    return RunCommand("ots-sanitize " + (folder / "font.ttf").string());
}

TEST(FontSubset, IsASmallSoundFontWithTheGlyphsAskedFor)
{
    const struct
    {
        CXString face;
        CXString text;
        // A character the face has and the text lacks, which must be gone from the subset.
        CXString other;
    } cases[] = {
        {kLatinFace, L"Entwurf für Ærø", L"Z"},
        {kSecondChineseFace, L"机密 A", L"文"},
        {L"DejaVu Sans", L"😀😁😀", L"😂"},
    };
    Context gdi;
    for (const auto& [face, text, other] : cases)
    {
        SCOPED_TRACE(face);
        const ByteBuffer subset = gdi.Subset(face, text);
        const CommandResult verdict = Sanitize(subset);
        EXPECT_EQ(verdict.status, 0) << verdict.errors;
        EXPECT_LT(subset.size() * 20, gdi.FileOf(face).size());

        const ScopedFont installed(L"Subset", subset);
        EXPECT_TRUE(gdi.CanFontDisplayString(text, L"Subset"));
        EXPECT_TRUE(gdi.CanFontDisplayString(other, face));
        EXPECT_FALSE(gdi.CanFontDisplayString(other, L"Subset"));
        EXPECT_EQ(gdi.GetTextDimensionsInXpsUnits(L"Subset", DEFAULT_CHARSET, 72, text).Width,
                  gdi.GetTextDimensionsInXpsUnits(face, DEFAULT_CHARSET, 72, text).Width);
    }

    EXPECT_EQ(Sanitize(gdi.Subset(kLatinFace, L"机")).status, 0);
}

TEST(FontSubset, OfALongTextLosesNoGlyph)
{
    Context gdi;
    // The z is character 65537; a count cut to 16 bits would be 1 and lose it.
    const ScopedFont installed(L"Subset", gdi.Subset(kLatinFace, std::wstring(65536, L'a') + L"z"));
    EXPECT_TRUE(gdi.CanFontDisplayString(L"az", L"Subset"));

    std::wstring tooManyCharacters;
    // Both ends count, so these are 32769 characters in 65538 UTF-16 units, more than 16 bits can
    // number.
    for (char32_t character = 0x20000; character <= 0x28000; ++character)
    {
        Platform::AppendCodePoint(tooManyCharacters, character);
    }
    EXPECT_TRUE(gdi.Subset(kLatinFace, tooManyCharacters).empty());
}

TEST(FontSubset, HonoursTheLicence)
{
    Context gdi;
    const ByteBuffer font = gdi.Subset(kLatinFace, L"AB");
    // The font holds A and B and the text asks for A alone, so B shows whether the whole font or a
    // subset came back.
    const auto embedded = [&](WORD bits) {
        const ScopedFont licensed(L"Licensed", WithLicenceBits(font, bits));
        return gdi.Subset(L"Licensed", L"A");
    };

    EXPECT_TRUE(embedded(0x0002).empty()) << "restricted";
    EXPECT_TRUE(embedded(0x0208).empty()) << "bitmaps only";
    EXPECT_FALSE(embedded(0x0004).empty()) << "preview and print";
    // The more permissive bit counts: 0x000A is restricted, 0x0002, plus editable, 0x0008.
    EXPECT_FALSE(embedded(0x000A).empty()) << "restricted, but also editable";

    const ScopedFont whole(L"Whole", embedded(0x0100));
    EXPECT_TRUE(gdi.CanFontDisplayString(L"AB", L"Whole")) << "no subsetting";
}

TEST(EmbeddedOpenType, LosesItsHeaderOrIsRefused)
{
    // With 91 bytes and a font of 2, the header has 89, which is accepted; 88 is too short. A
    // total that disagrees with the length and a font larger than the data are refused too. Flag
    // 0x10000000 means that the font bytes are XORed with 0x50, so 0x51 becomes 0x01. A refusal
    // leaves the buffer empty.
    const struct
    {
        size_t length;
        DWORD totalSize;
        DWORD fontSize;
        DWORD flags;
        ByteBuffer font;
    } cases[] = {
        {91, 91, 2, 0, {0x51, 0x51}},
        {91, 91, 2, 0x10000000, {0x01, 0x01}},
        {90, 90, 2, 0, {}},
        {91, 92, 2, 0, {}},
        {91, 91, 92, 0, {}},
        {91, 91, 2, 4, {}},
        {3, 3, 2, 0, {}},
    };
    for (const auto& [length, totalSize, fontSize, flags, font] : cases)
    {
        Platform::LittleEndianWriter header;
        for (const DWORD field : {totalSize, fontSize, DWORD{0x00020001}, flags})
        {
            header.Write(field);
        }
        ByteBuffer data = header.Take();
        data.resize(length, 0x51);
        EXPECT_EQ(Context().ConvertEmbeddedOpenTypeDataToTtf(data), font.empty() ? E_FAIL : S_OK);
        EXPECT_EQ(data, font);
    }
}

TEST(FontData, IsTheWholeFileWithTheIndexInACollection)
{
    Context gdi;
    const std::string path = RunCommand("fc-match --format=%{file} 'Liberation Sans'").output;
    EXPECT_TRUE(Platform::AsText(gdi.FileOf(kLatinFace)) == ReadFile(path));
    EXPECT_FALSE(gdi.isCollection);
    EXPECT_EQ(gdi.index, 0);

    EXPECT_TRUE(Platform::AsText(gdi.FileOf(kSecondChineseFace)).starts_with("ttcf"));
    EXPECT_TRUE(gdi.isCollection);
    // The second face has index 1, so the 0 expected after the next call must be newly written.
    EXPECT_EQ(gdi.index, 1);
    gdi.FileOf(kChineseFace);
    EXPECT_EQ(gdi.index, 0);
}

TEST(FontData, IsFoundInACollectionByItsNamingTableAndNoOffsetLeadsOutside)
{
    constexpr DWORD ttcf = 0x74746366;
    constexpr DWORD name = 0x6E616D65;
    constexpr DWORD version = 0x00010000;
    constexpr DWORD oneTable = 0x00010000;
    constexpr WORD none = GdiDeviceContext::kNotInCollection;
    // The 500 is the offset in the record of the naming table, by which the font is recognised.
    const ByteBuffer font = BigEndian({version, oneTable, 0, name, 0, 500, 0, 0});

    // The first collection lists three fonts. Offset 0xFFFFFFF8 lies outside and is passed over
    // but still counts; the font at 24 has its naming table at 400; the one at 52 has it at 500
    // like the font sought, so the answer is 2. The others fail on a different offset, a count of
    // zero, a wrong signature, a table record cut off by the end, or too little data for the
    // header or the fonts it announces.
    const std::pair<ByteBuffer, WORD> cases[] = {
        {BigEndian({ttcf,    version,  3, 0xFFFFFFF8, 24, 52,     //
                    version, oneTable, 0, name,       0,  400, 0, //
                    version, oneTable, 0, name,       0,  500, 0, 0}),
         2},
        {BigEndian({ttcf, version, 1, 16, version, oneTable, 0, name, 0, 400, 0, 0}), none},
        {BigEndian({ttcf, version, 0, 16, version, oneTable, 0, name, 0, 500, 0, 0}), none},
        {BigEndian({name, version, 1, 16, version, oneTable, 0, name, 0, 500, 0, 0}), none},
        {BigEndian({ttcf, version, 1, 16, version, 0xFFFF0000, 0, 0, 0, 0, 0, name}), none},
        {BigEndian({ttcf, version, 0xFFFFFFFF, 0xFFFFFFFF}), none},
        {BigEndian({ttcf}), none},
        {{}, none},
    };
    for (const auto& [collection, index] : cases)
    {
        EXPECT_EQ(Context().FindIndexOfTrueTypeFontWithinSourceCollection(font, collection), index);
    }
}

TEST(FallbackFamily, CoversTheTextAndIsSoughtWithoutWritingToStandardOutput)
{
    Context gdi;
    const DebugOutputCapture debugOutput;
    EXPECT_TRUE(gdi.CanFontDisplayString(L"", kLatinFace));
    EXPECT_EQ(gdi.FindBestFontForDisplayingString(L"Draft", L"Arial"), L"Arial");
    EXPECT_TRUE(debugOutput.Messages().empty());

    testing::internal::CaptureStdout();
    const CXString family = gdi.FindBestFontForDisplayingString(L"机密 Draft", kLatinFace);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(family, kLatinFace);
    EXPECT_TRUE(gdi.CanFontDisplayString(L"机密 Draft", family));
    EXPECT_TRUE(debugOutput.Contains("DejaVu Sans\n"));

    // A noncharacter has no glyph to find; then, as without DirectWrite, the requested face is
    // returned.
    EXPECT_EQ(gdi.FindBestFontForDisplayingString(L"\U0010FFFE", L"Arial"), L"Arial");
    const ScopedCallFailure noDirectWrite("DWriteCreateFactory", E_FAIL);
    EXPECT_EQ(gdi.FindBestFontForDisplayingString(L"机密", L"Arial"), L"Arial");
}

TEST(TextBox, FollowsTheFontsMetrics)
{
    // Of 2048 units to the em: "W" 1933, ascent 1854, descent 434, leading 67. The em is 96 pixels, or 26.
    Context gdi;
    // Two W give 2 * 1933 / 2048 * 96 = 181.2. The box starts at half the leading, 1.5, plus the
    // descent, 20, and its height is ascent, descent and leading, each rounded to pixels.
    const Gdiplus::RectF box = gdi.GetTextDimensionsInXpsUnits(kLatinFace, DEFAULT_CHARSET, 72, L"WW");
    EXPECT_EQ(box.X, 0);
    EXPECT_EQ(box.Y, 1.5 + 20);
    EXPECT_EQ(box.Width, 181);
    EXPECT_EQ(box.Height, 87 + 20 + 3);
    // 20 points are 26.67 pixels, cut to 26: 100 * 1933 / 2048 * 26 = 2454.
    EXPECT_EQ(gdi.GetTextDimensionsInXpsUnits(kLatinFace, DEFAULT_CHARSET, 20, std::wstring(100, L'W')).Width, 2454);
    EXPECT_GT(gdi.GetTextDimensionsInXpsUnits(kLatinFace, DEFAULT_CHARSET, INT_MAX, L"WW").Width, 1e6);

    // A logical font holds 31 characters of a face name, so the name of 40 is cut and finds this
    // font.
    const ScopedFont cutName(std::wstring(31, L'n'), gdi.Subset(kLatinFace, L"W"));
    EXPECT_EQ(gdi.GetTextDimensionsInXpsUnits(std::wstring(40, L'n'), DEFAULT_CHARSET, 72, L"WW").Width, 181);
}

TEST(GdiDeviceContext, AnswersNothingWhenThePlatformFails)
{
    for (const char* call : {"CreateDCW", "CreateFontIndirectW"})
    {
        SCOPED_TRACE(call);
        const ScopedCallFailure failure(call, E_OUTOFMEMORY);
        // Made after the failure is set, so that calls from the constructor fail too.
        Context gdi;
        EXPECT_FALSE(gdi.CanFontDisplayString(L"", kLatinFace));
        EXPECT_TRUE(gdi.Subset(kLatinFace, L"A").empty());
        EXPECT_TRUE(gdi.FileOf(kLatinFace).empty());
        EXPECT_EQ(gdi.GetTextDimensionsInXpsUnits(kLatinFace, DEFAULT_CHARSET, 12, L"A").Height, 0);
    }
    for (const char* call : {"LoadLibraryW", "GetProcAddress"})
    {
        const ScopedCallFailure failure(call, E_ELEMENT_NOT_FOUND);
        EXPECT_TRUE(Context().Subset(kLatinFace, L"A").empty()) << call;
    }

    int calls = 0;
    // The fifth read fails after earlier ones went well; no partial file may come back.
    const ScopedCallHook lastReadFails("GetFontData", [&] { return ++calls == 5 ? E_FAIL : S_OK; });
    EXPECT_TRUE(Context().FileOf(kSecondChineseFace).empty());
}

} // namespace
