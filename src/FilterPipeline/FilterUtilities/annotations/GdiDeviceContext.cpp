#include "annotations/GdiDeviceContext.h"

#include "annotations/DistinctCharacters.h"
#include "annotations/XpsUnits.h"
#include "com/CComPtr.h"
#include "fonts/DirectWrite.h"
#include "fonts/FontEmbedding.h"
#include "foundation/Diagnostics.h"
#include "kernel/Debug.h"
#include "kernel/Libraries.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace
{

constexpr DWORD kWholeFont = 0;
constexpr DWORD kWholeCollection = 0x66637474; // 'ttcf', as GDI spells it

constexpr WORD kMissingGlyph = 0xFFFF;
constexpr int kCoverageTestSize = 9;

LOGFONTW DescribeFont(const CXString& faceName, int charset, int size, int pixelsPerInch)
{
    constexpr LONGLONG kLargestHeight = std::numeric_limits<LONG>::max();
    const LONGLONG height = LONGLONG{size} * pixelsPerInch / kPointsPerInch;

    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::clamp(height, -kLargestHeight, kLargestHeight));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = static_cast<BYTE>(charset);
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    faceName.View().copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// No value when the font has no such table; empty when the table could not be read whole.
std::optional<ByteBuffer> ReadFontTable(HDC deviceContext, DWORD table)
{
    const DWORD size = GetFontData(deviceContext, table, 0, nullptr, 0);
    if (size == 0 || size == GDI_ERROR)
    {
        return std::nullopt;
    }
    ByteBuffer data(size);
    if (GetFontData(deviceContext, table, 0, data.data(), size) != size)
    {
        data.clear();
    }
    return data;
}

HRESULT GetEnglishFamilyName(IDWriteFontCollection& fonts, UINT32 familyIndex, CXString& name)
{
    CComPtr<IDWriteFontFamily> family;
    RETURN_IF_FAILED(fonts.GetFontFamily(familyIndex, &family));
    CComPtr<IDWriteLocalizedStrings> names;
    RETURN_IF_FAILED(family->GetFamilyNames(&names));

    UINT32 index = 0;
    BOOL exists = FALSE;
    RETURN_IF_FAILED(names->FindLocaleName(L"en-us", &index, &exists));
    UINT32 length = 0;
    RETURN_IF_FAILED(names->GetStringLength(index, &length));

    const std::unique_ptr<WCHAR[]> buffer(new (std::nothrow) WCHAR[size_t{length} + 1]);
    RETURN_HR_IF(E_OUTOFMEMORY, !buffer);
    RETURN_IF_FAILED(names->GetString(index, buffer.get(), length + 1));
    name = buffer.get();
    return S_OK;
}

HRESULT GetSystemFonts(IDWriteFontCollection** fonts)
{
    CComPtr<IDWriteFactory> factory;
    RETURN_IF_FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                         reinterpret_cast<IUnknown**>(&factory)));
    return factory->GetSystemFontCollection(fonts, FALSE);
}

} // namespace

ULONG TTEmbedFontWriteToByteBufferCallback(void* stream, const void* bytes, ULONG count)
{
    static_cast<ByteBuffer*>(stream)->append({static_cast<const BYTE*>(bytes), count});
    return count;
}

// Keeps a font selected for a scope. When it cannot be selected, the questions about it fail in their turn.
class GdiDeviceContext::FontSelection
{
public:
    FontSelection(GdiDeviceContext& owner, const CXString& faceName, int charset, int size) : m_owner(owner)
    {
        owner.CreateAndSetFont(faceName, charset, size);
    }

    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

    ~FontSelection() { m_owner.UnSetAndDeleteFont(); }

private:
    GdiDeviceContext& m_owner;
};

GdiDeviceContext::~GdiDeviceContext()
{
    UnSetAndDeleteFont();
    if (m_deviceContext)
    {
        DeleteDC(m_deviceContext);
    }
}

HDC GdiDeviceContext::GetDeviceContext()
{
    if (!m_deviceContext)
    {
        m_deviceContext = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    }
    return m_deviceContext;
}

HRESULT GdiDeviceContext::CreateAndSetFont(const CXString& faceName, int charset, int size)
{
    const LOGFONTW description = DescribeFont(faceName, charset, size, GetDeviceCaps(GetDeviceContext(), LOGPIXELSY));
    UnSetAndDeleteFont();

    m_font = CreateFontIndirectW(&description);
    RETURN_HR_IF(GetLastErrorAsHResult(), !m_font);
    m_previousObject = SelectObject(m_deviceContext, m_font);
    return S_OK;
}

void GdiDeviceContext::UnSetAndDeleteFont()
{
    if (m_font)
    {
        SelectObject(m_deviceContext, m_previousObject);
        DeleteObject(m_font);
        m_font = nullptr;
    }
}

ByteBuffer GdiDeviceContext::GetFontSubset(const CXString& faceName, int charset, int size, const CXString& characters)
{
    const std::unique_ptr<void, decltype(&FreeLibrary)> library(LoadLibraryW(L"T2Embed.dll"), FreeLibrary);
    const auto embedFont =
        reinterpret_cast<TTEmbedFontProc>(library ? GetProcAddress(library.get(), "TTEmbedFont") : nullptr);

    // The library counts in 16 bits, and no subset is better than one that lacks glyphs.
    const CXString distinct = DistinctCharacters(characters);
    std::vector<USHORT> codeUnits(distinct.View().begin(), distinct.View().end());
    if (!embedFont || codeUnits.size() > std::numeric_limits<USHORT>::max())
    {
        return {};
    }

    const FontSelection font(*this, faceName, charset, size);
    ByteBuffer subset;
    ULONG privileges = 0;
    ULONG status = 0;
    const USHORT anyLanguage = 0;
    if (embedFont(m_deviceContext, TTEMBED_SUBSET, CHARSET_UNICODE, &privileges, &status,
                  TTEmbedFontWriteToByteBufferCallback, &subset, codeUnits.data(),
                  static_cast<USHORT>(codeUnits.size()), anyLanguage, nullptr) != E_NONE)
    {
        return {};
    }
    ConvertEmbeddedOpenTypeDataToTtf(subset);
    return subset;
}

ByteBuffer GdiDeviceContext::GetTheFontData(const CXString& faceName, int charset, int size, bool& isCollection,
                                            WORD& index)
{
    const FontSelection font(*this, faceName, charset, size);
    index = 0;
    isCollection = GetFontData(m_deviceContext, kWholeCollection, 0, nullptr, 0) != GDI_ERROR;
    ByteBuffer file =
        ReadFontTable(m_deviceContext, isCollection ? kWholeCollection : kWholeFont).value_or(ByteBuffer());
    if (!isCollection || file.empty())
    {
        return file;
    }

    const std::optional<ByteBuffer> member = ReadFontTable(m_deviceContext, kWholeFont);
    if (member && !member->empty())
    {
        index = FindIndexOfTrueTypeFontWithinSourceCollection(*member, file);
    }
    if ((member && member->empty()) || index == kNotInCollection)
    {
        file.clear();
    }
    return file;
}

bool GdiDeviceContext::CanFontDisplayString(const CXString& text, const CXString& faceName)
{
    // A context of its own leaves this object's font selected.
    GdiDeviceContext probe;
    if (FAILED(probe.CreateAndSetFont(faceName, DEFAULT_CHARSET, kCoverageTestSize)) || !probe.m_deviceContext)
    {
        return false;
    }

    std::vector<WORD> glyphs(text.View().size(), kMissingGlyph);
    GetGlyphIndicesW(probe.m_deviceContext, text.GetString(), text.GetLength(), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    return std::find(glyphs.begin(), glyphs.end(), kMissingGlyph) == glyphs.end();
}

CXString GdiDeviceContext::FindBestFontForDisplayingString(const CXString& text, const CXString& faceName)
{
    CComPtr<IDWriteFontCollection> fonts;
    if (CanFontDisplayString(text, faceName) || FAILED(GetSystemFonts(&fonts)))
    {
        return faceName;
    }

    CXString family;
    const UINT32 familyCount = fonts->GetFontFamilyCount();
    for (UINT32 index = 0; index < familyCount && SUCCEEDED(GetEnglishFamilyName(*fonts, index, family)); ++index)
    {
        OutputDebugStringW((family + L"\n").GetString());
        if (CanFontDisplayString(text, family))
        {
            return family;
        }
    }
    return faceName;
}

Gdiplus::RectF GdiDeviceContext::GetTextDimensionsInXpsUnits(const CXString& faceName, int charset, int size,
                                                             const CXString& text)
{
    const FontSelection font(*this, faceName, charset, size);
    SIZE extent{};
    TEXTMETRICW metrics{};
    if (!GetTextExtentPoint32W(m_deviceContext, text.GetString(), text.GetLength(), &extent) ||
        !GetTextMetricsW(m_deviceContext, &metrics))
    {
        return {};
    }

    const auto toXpsUnits = [this](LONG pixels, int axis) {
        return static_cast<float>(pixels) * kXpsUnitsPerInch / static_cast<float>(GetDeviceCaps(m_deviceContext, axis));
    };
    const float ascent = toXpsUnits(metrics.tmAscent, LOGPIXELSY);
    const float descent = toXpsUnits(metrics.tmDescent, LOGPIXELSY);
    const float leading = toXpsUnits(metrics.tmExternalLeading, LOGPIXELSY);
    return {0, leading / 2 + descent, toXpsUnits(extent.cx, LOGPIXELSX), ascent + descent + leading};
}
