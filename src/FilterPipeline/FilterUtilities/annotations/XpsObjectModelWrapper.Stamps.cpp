/*
 * Stamps text or a picture onto the first page or all pages of the opened document. AddTextToPages
 * and AddImageToPages each create one resource, a font or an image, and pass StampPages a lambda
 * that builds the visuals for a single page. StampPages walks the page references, and StampPage
 * fetches each page's visual collection and runs the lambda on it. The stamp is appended last and
 * so is drawn over the content already there. The changes stay in the object model until the
 * package is written.
 */
#include "annotations/XpsObjectModelWrapper.h"

#include "LowLevelFacilities/FindRow.h"
#include "LowLevelFacilities/InternalNoravCP.h"
#include "Windows/WindowsDesktopUtilities.h"
#include "annotations/GdiDeviceContext.h"
#include "annotations/WICHelper.h"
#include "annotations/XpsUnits.h"

namespace
{

// One row ties a container format to the type and extension that an image part of that format
// needs.
struct ImageFormat
{
    GUID value; // the container format
    XPS_IMAGE_TYPE type;
    LPCWSTR extension;
};

constexpr ImageFormat kPng = {GUID_ContainerFormatPng, XPS_IMAGE_TYPE_PNG, L"png"};

// The formats that a package can hold as they are.
constexpr ImageFormat kImageFormats[] = {
    kPng,
    {GUID_ContainerFormatJpeg, XPS_IMAGE_TYPE_JPEG, L"jpg"},
    {GUID_ContainerFormatTiff, XPS_IMAGE_TYPE_TIFF, L"tif"},
};

HRESULT ConvertToPng(WICHelper& picture, CComPtr<IStream>& stream)
{
    IStream* converted = nullptr;
    RETURN_HR_IF(picture.GetLastError(), !picture.ConvertImage(kPng.value) || !picture.GetTargetStream(&converted));
    // GetTargetStream adds no reference, so this assignment takes one and keeps the stream alive
    // after the WICHelper is gone.
    stream = converted;
    return S_OK;
}

// The text of a glyphs object changes only through its editor, and nothing takes effect before
// ApplyEdits.
HRESULT SetText(IXpsOMGlyphs& glyphs, const CXString& text)
{
    CComPtr<IXpsOMGlyphsEditor> editor;
    RETURN_IF_FAILED(glyphs.GetGlyphsEditor(&editor));
    RETURN_IF_FAILED(editor->SetUnicodeString(text.GetString()));
    return editor->ApplyEdits();
}

} // namespace

bool XpsObjectModelWrapper::AddTextToPages(const CXString& fontPartName, const CXString& text, XPS_POINT origin,
                                           XPS_COLOR color, const CXString& faceName, int charset, int sizeInPoints,
                                           bool firstPageOnly)
{
    CComPtr<IXpsOMFontResource> font;
    // Page references exist only after a package was read or created, which also proves that the
    // factory exists. The font holds just the characters of this text, so it cannot be reused for
    // another one.
    if (!m_pageReferences ||
        FAILED(
            CreateFont(fontPartName, GdiDeviceContext().GetFontSubset(faceName, charset, sizeInPoints, text), &font)))
    {
        return false;
    }

    // The brush and glyphs are made anew for each page because an object of the model can have
    // only one owner; the font resource may be shared.
    return StampPages(firstPageOnly, [&](IXpsOMVisualCollection& visuals) {
        CComPtr<IXpsOMSolidColorBrush> brush;
        CComPtr<IXpsOMGlyphs> glyphs;
        RETURN_IF_FAILED(m_factory->CreateSolidColorBrush(&color, nullptr, &brush));
        RETURN_IF_FAILED(m_factory->CreateGlyphs(font, &glyphs));
        RETURN_IF_FAILED(glyphs->SetOrigin(&origin));
        // Points become XPS units: 12 points give 12 / 72 * 96 = 16, and 10 points give about
        // 13.33.
        RETURN_IF_FAILED(glyphs->SetFontRenderingEmSize(float(sizeInPoints) / kPointsPerInch * kXpsUnitsPerInch));
        RETURN_IF_FAILED(glyphs->SetFillBrushLocal(brush));
        RETURN_IF_FAILED(SetText(*glyphs, text));
        return visuals.Append(glyphs);
    });
}

bool XpsObjectModelWrapper::AddImageToPages(const CXString& imagePartName, const CXString& picturePath,
                                            XPS_RECT outline, XPS_RECT viewport, float opacity, bool firstPageOnly)
{
    CComPtr<IXpsOMImageResource> image;
    if (!m_pageReferences || FAILED(CreateImage(imagePartName, picturePath, &image)))
    {
        return false;
    }

    return StampPages(firstPageOnly, [&](IXpsOMVisualCollection& visuals) {
        CComPtr<IXpsOMImageBrush> brush;
        CComPtr<IXpsOMPath> path;
        RETURN_IF_FAILED(m_factory->CreateImageBrush(image, &outline, &viewport, &brush));
        RETURN_IF_FAILED(brush->SetOpacity(opacity));
        RETURN_IF_FAILED(CreateRectanglePath(&outline, &path));
        RETURN_IF_FAILED(path->SetAccessibilityShortDescription(L""));
        RETURN_IF_FAILED(path->SetFillBrushLocal(brush));
        return visuals.Append(path);
    });
}

// Builds a closed, filled figure from a start point and three lines. For left 10, top 20, width
// 100 and height 50 it starts at (10, 20) and runs to (10, 70), (110, 70) and (110, 20); closing
// the figure supplies the fourth side.
HRESULT XpsObjectModelWrapper::CreateRectanglePath(const XPS_RECT* rectangle, IXpsOMPath** path)
{
    RETURN_HR_IF(E_POINTER, !rectangle || !path);
    RETURN_HR_IF(E_FAIL, !m_factory);

    const auto [left, top, width, height] = *rectangle;
    const XPS_POINT start = {left, top};
    const FLOAT corners[] = {left, top + height, left + width, top + height, left + width, top};
    const XPS_SEGMENT_TYPE types[] = {XPS_SEGMENT_TYPE_LINE, XPS_SEGMENT_TYPE_LINE, XPS_SEGMENT_TYPE_LINE};
    const BOOL strokes[] = {TRUE, TRUE, TRUE};

    CComPtr<IXpsOMGeometryFigure> figure;
    RETURN_IF_FAILED(m_factory->CreateGeometryFigure(&start, &figure));
    // Each line segment takes one end point, two numbers, so three segments need six; the counts
    // must stay in step with the arrays.
    RETURN_IF_FAILED(figure->SetSegments(std::size(types), std::size(corners), types, corners, strokes));
    RETURN_IF_FAILED(figure->SetIsClosed(TRUE));
    RETURN_IF_FAILED(figure->SetIsFilled(TRUE));

    CComPtr<IXpsOMGeometry> geometry;
    CComPtr<IXpsOMGeometryFigureCollection> figures;
    RETURN_IF_FAILED(m_factory->CreateGeometry(&geometry));
    RETURN_IF_FAILED(geometry->GetFigures(&figures));
    RETURN_IF_FAILED(figures->Append(figure));

    RETURN_IF_FAILED(m_factory->CreatePath(path));
    return (*path)->SetGeometryLocal(geometry);
}

HRESULT XpsObjectModelWrapper::CreateFont(const CXString& partName, std::span<const BYTE> data,
                                          IXpsOMFontResource** font)
{
    CComPtr<IOpcPartUri> name;
    RETURN_IF_FAILED(m_factory->CreatePartUri(partName.GetString(), &name));
    // An empty buffer is how GetFontSubset reports failure, and here it becomes an error code.
    RETURN_HR_IF(E_FAIL, data.empty());

    const CComPtr<IStream> stream = WindowsDesktopUtilities::CreateReadOnlyIStreamFromBuffer(data);
    RETURN_HR_IF(E_FAIL, !stream);
    return m_factory->CreateFontResource(stream, XPS_FONT_EMBEDDING_OBFUSCATED, name, FALSE, font);
}

HRESULT XpsObjectModelWrapper::CreateImage(const CXString& partName, const CXString& picturePath,
                                           IXpsOMImageResource** image)
{
    WICHelper picture(picturePath);
    RETURN_HR_IF(picture.GetLastError(), !picture.IsInitialized());

    // The decoder's finding decides, not the file's extension: a JPEG saved as "logo.png" is
    // stored as "jpg", while a bitmap file matches no row and is converted to PNG.
    const ImageFormat* asItIs = FindRow(kImageFormats, picture.GetDecoderContainerFormatGUID());
    CComPtr<IStream> stream;
    // A format that the package can hold is streamed from the file itself, so the picture is not
    // encoded again and loses no quality.
    RETURN_IF_FAILED(asItIs ? m_factory->CreateReadOnlyStreamOnFile(picturePath.GetString(), &stream)
                            : ConvertToPng(picture, stream));

    const ImageFormat& format = asItIs ? *asItIs : kPng;
    const CXString fullName = InternalNoravCP::formatToCXString("%s.%s", partName, format.extension);
    CComPtr<IOpcPartUri> name;
    RETURN_IF_FAILED(m_factory->CreatePartUri(fullName.GetString(), &name));
    return m_factory->CreateImageResource(stream, format.type, name, image);
}

// Callers check m_pageReferences first, as it is used here without a test. If the count cannot be
// read the answer is false, whatever the loop does. With firstPageOnly, page 0 is tried even in a
// document without pages, and the failing GetAt makes the answer false; without it, such a
// document answers true.
bool XpsObjectModelWrapper::StampPages(bool firstPageOnly, const Stamp& stamp)
{
    UINT32 pageCount = 0;
    bool succeeded = SUCCEEDED(m_pageReferences->GetCount(&pageCount));
    for (UINT32 index = 0; index < (firstPageOnly ? 1 : pageCount); ++index)
    {
        const HRESULT result = StampPage(index, stamp);
        if (result == E_ABORT)
        {
            return false; // the work was stopped, and the other pages would be too
        }
        // One failure makes the final answer false, but pages stamped before or after it keep
        // their stamp.
        succeeded &= SUCCEEDED(result);
    }
    return succeeded;
}

HRESULT XpsObjectModelWrapper::StampPage(UINT32 index, const Stamp& stamp)
{
    CComPtr<IXpsOMPageReference> reference;
    CComPtr<IXpsOMPage> page;
    CComPtr<IXpsOMVisualCollection> visuals;
    RETURN_IF_FAILED(m_pageReferences->GetAt(index, &reference));
    RETURN_IF_FAILED(reference->GetPage(&page));
    RETURN_IF_FAILED(page->GetVisuals(&visuals));
    return stamp(*visuals);
}
