// Takes the input for an Embedded OpenType file, for a collection, and for a font that the host supplies.
#include "annotations/GdiDeviceContext.h"
#include "host/Fonts.h"

#include <stdexcept>

namespace
{

struct Context : GdiDeviceContext
{
    using GdiDeviceContext::ConvertEmbeddedOpenTypeDataToTtf;
};

void UseAsFont(Context& gdi, const ByteBuffer& file, unsigned indexInFile)
{
    const CXString face = L"Fuzzed";
    const CXString text = L"A 机😀";
    try
    {
        const PlatformHost::ScopedFont font(face.GetString(), file, indexInFile);
        bool isCollection = false;
        WORD index = 0;
        gdi.GetTheFontData(face, DEFAULT_CHARSET, 12, isCollection, index);
        gdi.GetTextDimensionsInXpsUnits(face, DEFAULT_CHARSET, 12, text);
        gdi.CanFontDisplayString(text, face);
        gdi.GetFontSubset(face, DEFAULT_CHARSET, 12, text);
    }
    catch (const std::invalid_argument&)
    {
        // It is no font.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteBuffer bytes(data, data + size);
    Context gdi;
    gdi.FindIndexOfTrueTypeFontWithinSourceCollection(ByteBuffer(data + size / 2, data + size), bytes);
    UseAsFont(gdi, bytes, 0);
    UseAsFont(gdi, bytes, 1);
    gdi.ConvertEmbeddedOpenTypeDataToTtf(bytes);
    return 0;
}
