/*
 * Implements the GDI calls for choosing, measuring and reading fonts. CreateDCW opens a context,
 * CreateFontIndirectW opens a font that FontCatalog matched, and SelectObject joins the two; only
 * then can the calls that go through AskFont succeed. Contexts share ownership of the selected
 * font, so it stays usable there after its handle is closed. Measurements come from the typeface
 * in design units and are scaled by the factor stored when the font was created.
 */
#include "fonts/Gdi.h"

#include "fonts/FontCatalog.h"
#include "fonts/GdiObjects.h"
#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace Platform;

namespace
{

constexpr int kDotsPerInch = 96;
constexpr double kDefaultEmInPixels = 16;

constexpr DWORD kWholeFont = 0;
constexpr DWORD kWholeCollection = 0x66637474;

constexpr WORD kMarkedMissingGlyph = 0xFFFF;

// Opened once, so that every context starts with the same handle. This font has no typeface, by
// which SelectedFont and DeleteObject tell it from the others.
HFONT StockFont()
{
    static const HFONT font = OpenHandle(std::make_shared<GdiFont>());
    return font;
}

struct GdiContext : HandleObject
{
    // What the first SelectObject hands back. The pointer below stays null until then; afterwards
    // the two change together.
    HFONT fontHandle = StockFont();
    std::shared_ptr<const GdiFont> font;
};

// A positive height spans ascent and descent, a negative one the em alone, and zero takes the
// default em. With 2048 units per em, an ascent of 1854 and a descent of 434, height 16 gives 16 /
// 2288 and height -16 gives 16 / 2048. Converting before negating keeps the lowest LONG from
// overflowing.
double PixelsPerUnit(const Typeface& typeface, LONG height)
{
    if (height > 0)
    {
        return static_cast<double>(height) / (typeface.Ascent() + typeface.Descent());
    }
    return (height < 0 ? -static_cast<double>(height) : kDefaultEmInPixels) / typeface.UnitsPerEm();
}

LONG ToPixels(const GdiFont& font, double designUnits)
{
    // A quarter of the range, so that callers can add metrics up.
    constexpr double kLimit = std::numeric_limits<LONG>::max() / 4.0;
    return static_cast<LONG>(std::lround(std::clamp(designUnits * font.pixelsPerUnit, -kLimit, kLimit)));
}

TEXTMETRICW MetricsOf(const GdiFont& font)
{
    const LONG ascent = ToPixels(font, font.typeface->Ascent());
    const LONG descent = ToPixels(font, font.typeface->Descent());
    // The height is the sum of the rounded parts, so the three values agree: 14.5 and 3.5 pixels
    // give 15 + 4 = 19, not 18.
    return {ascent + descent, ascent, descent, ToPixels(font, font.typeface->ExternalLeading())};
}

std::span<const BYTE> TableOf(const Typeface& typeface, DWORD table)
{
    if (table == kWholeFont)
    {
        return typeface.FontBytes();
    }
    // Only the two whole-file requests are served, and the one for the collection only when the
    // font lies in one.
    if (table != kWholeCollection || !typeface.LiesInCollection())
    {
        Fail(E_ELEMENT_NOT_FOUND);
    }
    return typeface.FileBytes();
}

// Runs a call that asks about the selected font.
template <typename Result, typename Question>
Result AskFont(std::string_view call, HDC context, bool argumentsAreValid, Result failed, Question ask)
{
    // The hook comes first, then the font, then the arguments, so a bad context is reported as
    // E_HANDLE even when the arguments are bad too. The question runs only if the arguments are
    // valid, which lets the callers' lambdas use their pointers unchecked.
    return GuardLastError(failed, [&]() -> Result {
        Check(RunCallHook(call));
        const std::shared_ptr<const GdiFont> font = SelectedFont(context);
        if (!font || !argumentsAreValid)
        {
            Fail(font ? E_INVALIDARG : E_HANDLE);
        }
        return ask(*font);
    });
}

} // namespace

std::shared_ptr<const GdiFont> Platform::SelectedFont(HDC context) noexcept
{
    // Null for an unknown handle, for a context with nothing selected yet and for one with the
    // stock font selected again.
    const auto object = FromHandle<GdiContext>(context);
    return object && object->font && object->font->typeface ? object->font : nullptr;
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR /*device*/, LPCWSTR /*output*/, const DEVMODEW* /*mode*/) noexcept
{
    return GuardLastError<HDC>(nullptr, [&] {
        Check(RunCallHook("CreateDCW"));
        if (!driver || _wcsicmp(driver, L"DISPLAY") != 0)
        {
            Fail(E_INVALIDARG);
        }
        return OpenHandle(std::make_shared<GdiContext>());
    });
}

BOOL DeleteDC(HDC context) noexcept
{
    // Looks the handle up as a context first, so that a font's handle is not closed here.
    return FromHandle<GdiContext>(context) ? CloseHandle(context) : FailWith(ERROR_INVALID_HANDLE, FALSE);
}

int GetDeviceCaps(HDC context, int capability) noexcept
{
    return FromHandle<GdiContext>(context) && (capability == LOGPIXELSX || capability == LOGPIXELSY) ? kDotsPerInch : 0;
}

HFONT CreateFontIndirectW(const LOGFONTW* description) noexcept
{
    return GuardLastError<HFONT>(nullptr, [&] {
        Check(RunCallHook("CreateFontIndirectW"));
        if (!description)
        {
            Fail(E_INVALIDARG);
        }

        const auto font = std::make_shared<GdiFont>();
        font->typeface = FontCatalog::Instance().Match(*description);
        if (!font->typeface)
        {
            Fail(E_ELEMENT_NOT_FOUND, "No TrueType font is installed");
        }
        // The scale is fixed here, so later measurements need only the font and not its
        // description.
        font->pixelsPerUnit = PixelsPerUnit(*font->typeface, description->lfHeight);
        font->characterSet = description->lfCharSet;
        return OpenHandle(font);
    });
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ font) noexcept
{
    const auto contextObject = FromHandle<GdiContext>(context);
    const auto fontObject = FromHandle<GdiFont>(font);
    if (!contextObject || !fontObject)
    {
        return FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    // Returns the handle that was selected before, so that a caller can restore it, the stock
    // font's included.
    contextObject->font = fontObject;
    return std::exchange(contextObject->fontHandle, font);
}

BOOL DeleteObject(HGDIOBJ font) noexcept
{
    const auto object = FromHandle<GdiFont>(font);
    if (!object)
    {
        return FailWith(ERROR_INVALID_HANDLE, FALSE);
    }
    // CreateFontIndirectW never opens a font without a typeface, so a missing one marks the stock
    // font. Deleting that succeeds without closing it, because other contexts go on using its
    // handle.
    const bool isStockFont = !object->typeface;
    return isStockFont || CloseHandle(font);
}

BOOL GetTextMetricsW(HDC context, TEXTMETRICW* metrics) noexcept
{
    return AskFont("GetTextMetricsW", context, metrics != nullptr, FALSE, [&](const GdiFont& font) {
        *metrics = MetricsOf(font);
        return TRUE;
    });
}

BOOL GetTextExtentPoint32W(HDC context, LPCWSTR text, int length, SIZE* extent) noexcept
{
    return AskFont("GetTextExtentPoint32W", context, text && length >= 0 && extent, FALSE, [&](const GdiFont& font) {
        // The width is rounded once for the whole text: ten advances of 6.4 pixels give 64, where
        // rounding each would give 60.
        extent->cx = ToPixels(font, font.typeface->WidthOf({text, static_cast<size_t>(length)}));
        extent->cy = MetricsOf(font).tmHeight;
        return TRUE;
    });
}

DWORD GetGlyphIndicesW(HDC context, LPCWSTR text, int length, WORD* indices, DWORD flags) noexcept
{
    return AskFont("GetGlyphIndicesW", context, text && length >= 0 && indices, GDI_ERROR, [&](const GdiFont& font) {
        const std::vector<WORD> glyphs = font.typeface->GlyphsOf({text, static_cast<size_t>(length)});
        const WORD missing = (flags & GGI_MARK_NONEXISTING_GLYPHS) != 0 ? kMarkedMissingGlyph : Typeface::kMissingGlyph;
        // Without the flag the missing glyph is replaced by itself, so the indices are copied
        // unchanged. The buffer needs room for one index per character.
        std::replace_copy(glyphs.begin(), glyphs.end(), indices, Typeface::kMissingGlyph, missing);
        return static_cast<DWORD>(length);
    });
}

DWORD GetFontData(HDC context, DWORD table, DWORD offset, void* buffer, DWORD bufferSize) noexcept
{
    return AskFont("GetFontData", context, true, GDI_ERROR, [&](const GdiFont& font) {
        const std::span<const BYTE> bytes = TableOf(*font.typeface, table);
        // Must precede the subtraction, which would wrap around. An offset equal to the size is
        // allowed and leaves 0 bytes.
        if (offset > bytes.size())
        {
            Fail(E_INVALIDARG);
        }

        const auto available = static_cast<DWORD>(bytes.size() - offset);
        // Without a buffer the call only tells how many bytes follow the offset.
        if (!buffer || bufferSize == 0)
        {
            return available;
        }
        // With 1000 bytes, an offset of 900 and a buffer of 256, 100 bytes are copied and
        // reported.
        const DWORD count = std::min(available, bufferSize);
        std::copy_n(bytes.data() + offset, count, static_cast<BYTE*>(buffer));
        return count;
    });
}
