// The font services that stamps need: subsets and raw data of fonts, glyph coverage, a fallback family and text boxes.
//
// It creates a display device context on first use and leaves no font selected between calls. Sizes are in points.
// A face that is not installed is mapped to one that is. One thread at a time.
#pragma once

#include "Strings/ByteBuffer.h"
#include "Strings/CXString.h"
#include "fonts/Gdi.h"
#include "foundation/Export.h"
#include "imaging/GdiplusTypes.h"

// The font-embedding library's write procedure: appends the bytes to the ByteBuffer that `stream` points to, and
// answers their count.
extern "C" NV_FILTER_UTILITIES_API ULONG TTEmbedFontWriteToByteBufferCallback(void* stream, const void* bytes,
                                                                              ULONG count);

class NV_FILTER_UTILITIES_API GdiDeviceContext
{
public:
    static constexpr WORD kNotInCollection = 0xFFFF;

    GdiDeviceContext() = default;
    GdiDeviceContext(const GdiDeviceContext&) = delete;
    GdiDeviceContext& operator=(const GdiDeviceContext&) = delete;
    ~GdiDeviceContext();

    // A TrueType font with just these characters. Empty on failure, as when the font's licence forbids embedding.
    ByteBuffer GetFontSubset(const CXString& faceName, int charset, int size, const CXString& characters);

    // The font's whole file, and for a collection the font's index in it. Empty on failure.
    ByteBuffer GetTheFontData(const CXString& faceName, int charset, int size, bool& isCollection, WORD& index);

    // `fontData` starts at the font's offset table and keeps the collection's table offsets.
    WORD FindIndexOfTrueTypeFontWithinSourceCollection(const ByteBuffer& fontData, const ByteBuffer& collectionData);

    bool CanFontDisplayString(const CXString& text, const CXString& faceName);

    // The face if it covers the text, else the first installed family that does, else the face after all.
    CXString FindBestFontForDisplayingString(const CXString& text, const CXString& faceName);

    // Y is the height of the baseline above the bottom of the box. All zero on failure.
    Gdiplus::RectF GetTextDimensionsInXpsUnits(const CXString& faceName, int charset, int size, const CXString& text);

protected:
    HDC GetDeviceContext();
    HRESULT CreateAndSetFont(const CXString& faceName, int charset, int size);
    void UnSetAndDeleteFont();

    // In place. Data that is damaged or compressed is cleared, with E_FAIL.
    HRESULT ConvertEmbeddedOpenTypeDataToTtf(ByteBuffer& data);

    // Where the naming table of the font at `offset` lies in the file; 0 when it has none.
    DWORD GetUniqueNumberRepresentingATrueTypeFont(const BYTE* data, DWORD offset, DWORD size);

private:
    class FontSelection;

    HDC m_deviceContext = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_previousObject = nullptr;
};
