// GDI as far as fonts go: a display device context of 96 dots per inch, the font selected into it, and that font's
// metrics, glyphs and bytes. Only TrueType fonts are used; a face that is not installed is mapped to one that is.
//
// A device context is used by one thread at a time. Until a font is selected into it, questions about its font fail.
#pragma once

#include "kernel/Types.h"

using HDC = HANDLE;
using HFONT = HANDLE;
using HGDIOBJ = HANDLE;

struct DEVMODEW;

constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr int LF_FACESIZE = 32;
constexpr LONG FW_NORMAL = 400;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLEARTYPE_QUALITY = 5;

constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;

constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 1;

struct LOGFONTW
{
    LONG lfHeight; // in pixels: of the em when negative, of the cell when positive, a default when 0
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmExternalLeading;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

// The only driver is "DISPLAY".
NV_PLATFORM_API HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode) noexcept;
NV_PLATFORM_API BOOL DeleteDC(HDC context) noexcept;
NV_PLATFORM_API int GetDeviceCaps(HDC context, int capability) noexcept;

// The face name, weight, slant and character set choose the typeface; the height scales it.
NV_PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* description) noexcept;
NV_PLATFORM_API HGDIOBJ SelectObject(HDC context, HGDIOBJ font) noexcept;
NV_PLATFORM_API BOOL DeleteObject(HGDIOBJ font) noexcept;

NV_PLATFORM_API BOOL GetTextMetricsW(HDC context, TEXTMETRICW* metrics) noexcept;

// The width is that of the unhinted glyphs, as a reader of the printed page lays them out, rounded once.
NV_PLATFORM_API BOOL GetTextExtentPoint32W(HDC context, LPCWSTR text, int length, SIZE* extent) noexcept;

// One index for each code unit; both halves of a surrogate pair get the glyph of their character.
NV_PLATFORM_API DWORD GetGlyphIndicesW(HDC context, LPCWSTR text, int length, WORD* indices, DWORD flags) noexcept;

// Table 0 is the font, from its offset table to the end of its file; table 'ttcf' (first letter in the lowest byte) is
// the whole collection that it lies in. Answers the bytes copied or, without a buffer, the bytes that there are.
NV_PLATFORM_API DWORD GetFontData(HDC context, DWORD table, DWORD offset, void* buffer, DWORD bufferSize) noexcept;
