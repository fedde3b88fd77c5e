/*
 * Draws the texts and pictures that a job's annotation settings ask for onto its pages. The
 * constructor does the work that is needed once per job: it settles the fonts, then makes a stamp
 * for each element, with its font or image resource and its box. Paint then loads a page's markup
 * into an object model, adds a visual for each stamp that the page shows, passes the resources to
 * the cache and writes the markup back. The settings have one selected element at a time, and the
 * helpers read from that one, so an element must be selected before they are called.
 */
#include "print-job/AnnotationPainter.h"

#include "LowLevelFacilities/Throw.h"
#include "Windows/WindowsDesktopUtilities.h"
#include "annotations/WICHelper.h"
#include "annotations/XpsUnits.h"
#include "common/FileError.h"
#include "filters/MsOMConvertor.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace DataModelIds;

namespace
{

constexpr float kPercent = 100;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

void Copy(IStream& from, IPrintWriteStream& to)
{
    // The stream may stand at its end, as the markup does after the model has been written to it.
    THROW_IF_FAILED(from.Seek({}, STREAM_SEEK_SET, nullptr));
    BYTE block[16 * 1024];
    // The size starts as a full block to enter the loop, and the first short read ends it: 40,000
    // bytes go as 16,384, 16,384 and 7,232. A length that is an exact multiple of the block takes
    // one more read, of nothing.
    for (ULONG size = sizeof block; size == sizeof block;)
    {
        ULONG written = 0;
        THROW_IF_FAILED(from.Read(block, sizeof block, &size));
        THROW_IF_FAILED(to.WriteBytes(block, size, &written));
        // A write that succeeds but takes fewer bytes is an error too, or the part would be cut
        // short unnoticed.
        THROW_HR_IF(STG_E_WRITEFAULT, written != size);
    }
}

// A font or a picture for the resource cache, which asks for its content only once in a job.
class ResourceWriter final : public IResWriter
{
public:
    // Holds the content by reference, so the stream must outlive the writer. In Paint it belongs
    // to a stamp, which stays for the whole job.
    ResourceWriter(const CXString& partName, REFIID kind, IStream& content)
        : m_partName(partName.ToBstr()), m_kind(kind), m_content(content)
    {}

    // The part name is also the cache key, so a resource that several stamps or pages use is one
    // entry under one name.
    HRESULT GetKey(BSTR* key) override { return m_partName.CopyTo(key); }
    HRESULT GetPartURI(BSTR* uri) override { return m_partName.CopyTo(uri); }
    REFIID GetPartIID() override { return m_kind; }

    HRESULT Write(void* /*part*/, IPrintWriteStream* stream) override
    {
        HRESULT hr = S_OK;
        try
        {
            Copy(m_content, *stream);
        }
        // Turns an exception of Copy into the returned HRESULT, as the caller on the other side of
        // this interface expects a status.
        CATCH_VARIOUS(hr)
        return hr;
    }

private:
    CComBSTR m_partName;
    IID m_kind;
    IStream& m_content;
};

void ReplaceMarkup(IFixedPage& page, IXpsOMPage& model)
{
    CComPtr<IStream> markup;
    CComPtr<IPrintWriteStream> stream;
    // The model writes to an IStream, but the page offers an IPrintWriteStream, so the markup
    // passes through memory. TRUE frees that memory with the stream.
    THROW_IF_FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &markup));
    THROW_IF_FAILED(model.Write(markup, FALSE));
    THROW_IF_FAILED(page.GetWriteStream(&stream));
    Copy(*markup, *stream);
    stream->Close();
}

// None unless the cache has a part of that name.
std::optional<ByteBuffer> EmbeddedPicture(const CFileResourceCache& resources, const CXString& name)
{
    CComPtr<IPartBase> part;
    if (FAILED(resources.GetIPartBaseFromCache(name.ToBstr(), &part)))
    {
        // Not an error here: MakeImage then looks for the name among the picture files.
        return std::nullopt;
    }
    const CComPtr<IStream> stream = GetIStreamFromPart(part);
    STATSTG statistics{};
    // STATFLAG_NONAME leaves out the stream's name, which would otherwise be allocated and have to
    // be freed here.
    THROW_IF_FAILED(stream->Stat(&statistics, STATFLAG_NONAME));
    ByteBuffer bytes(statistics.cbSize.QuadPart);
    THROW_IF_FAILED(stream->Read(bytes.data(), bytes.getDword(), nullptr));
    return bytes;
}

// Black for anything but "#RRGGBB".
XPS_COLOR ColorOf(const CXString& text)
{
    // Skips the "#" and decodes the rest: "#FF8000" gives the bytes FF, 80 and 00. "#80FF8000"
    // gives four bytes, fails the size check below and stays black.
    const ByteBuffer rgb = ByteBuffer::ConvertHexBinaryStringToByteBuffer(text.Mid(1), false);
    // The first byte is alpha, and it is opaque for every colour; the transparency of a stamp is
    // set on its brush instead.
    XPS_COLOR color = {XPS_COLOR_TYPE_SRGB, {.sRGB = {0xFF, 0, 0, 0}}};
    if (rgb.size() == 3)
    {
        color.value.sRGB = {0xFF, rgb[0], rgb[1], rgb[2]};
    }
    return color;
}

CXString OnOneLine(const CXString& text)
{
    std::wstring line(text.View());
    // Replaces each control character by one space, so the length stays the same and a CR LF pair
    // becomes two spaces. The text is drawn as a single run of glyphs, which has no line breaks.
    std::replace_if(
        line.begin(), line.end(), [](wchar_t character) { return character < L' '; }, L' ');
    return line;
}

CComPtr<IXpsOMGeometry> Rectangle(IXpsOMObjectFactory& factory, float width, float height)
{
    const XPS_POINT start = {0, 0};
    // Pairs of x and y for the top right, bottom right and bottom left corners. The figure starts
    // at the top left, and closing it adds the fourth side.
    const FLOAT corners[] = {width, 0, width, height, 0, height};
    const XPS_SEGMENT_TYPE types[] = {XPS_SEGMENT_TYPE_LINE, XPS_SEGMENT_TYPE_LINE, XPS_SEGMENT_TYPE_LINE};
    const BOOL strokes[] = {TRUE, TRUE, TRUE}; // some readers do not fill along an edge that is not stroked

    CComPtr<IXpsOMGeometryFigure> figure;
    CComPtr<IXpsOMGeometry> geometry;
    CComPtr<IXpsOMGeometryFigureCollection> figures;
    THROW_IF_FAILED(factory.CreateGeometryFigure(&start, &figure));
    THROW_IF_FAILED(figure->SetSegments(std::size(types), std::size(corners), types, corners, strokes));
    THROW_IF_FAILED(figure->SetIsClosed(TRUE));
    THROW_IF_FAILED(factory.CreateGeometry(&geometry));
    THROW_IF_FAILED(geometry->GetFigures(&figures));
    THROW_IF_FAILED(figures->Append(figure));
    return geometry;
}

} // namespace

AnnotationPainter::AnnotationPainter(AnnotationPrintTicketSettings& settings, IXpsDocumentConsumer& consumer,
                                     CFileResourceCache& resources, const PictureSource& pictures)
    : m_settings(settings), m_consumer(consumer), m_resources(resources), m_pictures(pictures)
{
    THROW_IF_FAILED(m_factory.CoCreateInstance(CLSID_XpsOMObjectFactory));
    THROW_IF_FAILED(m_opcFactory.CoCreateInstance(CLSID_OpcFactory));

    // Texts in one face share a subset, so all faces are settled before the first subset is made.
    const int count = settings.GetNumberOfAnnotationElements();
    for (int element = 0; element < count && settings.SelectAnnotationElement(element); ++element)
    {
        PrepareFace();
    }
    // Elements that would draw nothing get no stamp: those that are neither picture nor text, and
    // empty texts, unless a page number will follow them.
    for (int element = 0; element < count && settings.SelectAnnotationElement(element); ++element)
    {
        if (settings.IsBitmapAnnotationType())
        {
            m_stamps.push_back(PreparePicture(element));
        }
        else if (settings.IsTextBasedAnnotationType() && (IsNumbered() || !settings.GetText().IsEmpty()))
        {
            m_stamps.push_back(PrepareText(element));
        }
    }
}

void AnnotationPainter::Paint(IFixedPage& page, DWORD pageNumber)
{
    CComPtr<IXpsOMPage> model;
    CComPtr<IXpsOMVisualCollection> visuals;
    XPS_SIZE pageSize{};
    UINT32 backgroundCount = 0;
    for (Stamp& stamp : m_stamps)
    {
        m_settings.SelectAnnotationElement(stamp.element);
        // Pages count from 1, so an element meant for the first page only is passed over from page
        // 2 on.
        if (pageNumber > 1 && m_settings.GetFirstPageOnly())
        {
            continue;
        }
        // Loaded for the first stamp that the page really shows. A page without one is neither
        // parsed nor written again.
        if (!model)
        {
            model = LoadMarkup(page);
            THROW_IF_FAILED(model->GetPageDimensions(&pageSize));
            THROW_IF_FAILED(model->GetVisuals(&visuals));
        }

        const Resource& resource = stamp.resource;
        // A stamp's resource has either a font, from MakeFont, or an image, from MakeImage, so the
        // font tells the two kinds apart. This must come before Placement, because MakeText may
        // change the stamp's box.
        const CComPtr<IXpsOMVisual> visual = resource.font ? MakeText(stamp, pageNumber) : MakePicture(stamp);
        THROW_IF_FAILED(visual->SetTransformLocal(Placement(stamp.box, pageSize)));
        const bool isBackground = m_settings.GetDrawMode() == VAL_ANNOTATION_PRINT_IN_BACKGROUND;
        // Visuals are drawn in the order of the collection. Background stamps take places 0, 1 and
        // so on, under the page's own content and still in their own order; inserting each at 0
        // would reverse them. The others go on top, at the end.
        THROW_IF_FAILED(isBackground ? visuals->InsertAt(backgroundCount++, visual) : visuals->Append(visual));

        ResourceWriter writer(resource.partName, resource.font ? IID_IPartFont : IID_IPartImage, *resource.content);
        THROW_IF_FAILED(m_resources.WriteResource(&m_consumer, &page, &writer));
    }
    if (model)
    {
        // Comes after the loop, so that the page is written once with all its stamps.
        ReplaceMarkup(page, *model);
    }
}

// CreateXpsOMPageFromIFixedPage would also copy every font and image of the page, which a stamp has no use for.
CComPtr<IXpsOMPage> AnnotationPainter::LoadMarkup(IFixedPage& page)
{
    CComPtr<IXpsOMPage> model;
    THROW_IF_FAILED(m_factory->CreatePageFromStream(
        GetIStreamFromPart(&page), CreateOpcPartUriFromPart(&page, m_opcFactory), nullptr, FALSE, &model));
    return model;
}

void AnnotationPainter::PrepareFace()
{
    if (m_settings.IsTextBasedAnnotationType())
    {
        // The changes go into the settings' own element, where the second pass of the constructor
        // and later Paint read them. The text is put on one line first, so that the font is sought
        // for the characters that will be drawn.
        auto& element = *m_settings.GetSelected();
        element.text = OnOneLine(element.text);
        element.faceName =
            m_settings.GetGdiDeviceContextRef().FindBestFontForDisplayingString(element.text, element.faceName);

        // The face covers the text under this character set. Another could map it to a font that does not.
        element.charset = DEFAULT_CHARSET;
    }
}

AnnotationPainter::Stamp AnnotationPainter::PrepareText(int element)
{
    const CXString face = m_settings.GetFaceName();
    // One font for each face is enough, since MakeFont gathers the characters of all elements that
    // use the face, not only those of the selected one.
    if (!m_fonts.contains(face))
    {
        m_fonts.emplace(face, MakeFont(face));
    }
    // For a numbered element this box is provisional, as MakeText measures again with the number.
    return {element, m_fonts.at(face), Measure(m_settings.GetText())};
}

AnnotationPainter::Stamp AnnotationPainter::PreparePicture(int element)
{
    const CXString file = m_settings.GetImageFileName();
    // A file that several elements name is converted only once. Its size is therefore taken from
    // the stored resource, not from the settings, which parse the picture only in MakeImage.
    if (!m_images.contains(file))
    {
        m_images.emplace(file, MakeImage(file));
    }
    const Resource& picture = m_images.at(file);
    const float scale = m_settings.GetScaling() / kPercent;
    // Scaling is in percent: a picture 200 wide at 50 gets a box 100 wide. The resource keeps its
    // full size, which MakePicture needs as the source area.
    return {element, picture, {0, 0, picture.size.width * scale, picture.size.height * scale}};
}

AnnotationPainter::Resource AnnotationPainter::MakeFont(const CXString& face)
{
    // The digits are always added, because page numbers are known only in Paint, when the subset
    // has long been made.
    const CXString characters =
        m_settings.GetCumulativeListOfUniqueCharactersRequiredFromThisFont(face) + L"0123456789";
    const ByteBuffer subset = m_settings.GetGdiDeviceContextRef().GetFontSubset(
        face, m_settings.GetCharset(), m_settings.GetFontSizeInPoints(), characters);
    THROW_HR_IF(E_FAIL, subset.empty());

    Resource resource;
    resource.partName = m_settings.GenerateFontResourceUriWitExtension(face);
    resource.content = WindowsDesktopUtilities::CreateReadOnlyIStreamFromBuffer(subset);
    THROW_IF_FAILED(m_factory->CreateFontResource(resource.content, XPS_FONT_EMBEDDING_OBFUSCATED,
                                                  PartUri(resource.partName), FALSE, &resource.font));
    return resource;
}

AnnotationPainter::Resource AnnotationPainter::MakeImage(const CXString& file)
{
    const std::string name = Platform::ToUtf8(file.View());
    const std::optional<ByteBuffer> embedded = EmbeddedPicture(m_resources, file);
    // A part of the job comes before a listed file of the same name. A name that is neither is
    // refused before WICHelper gets to open it.
    if (!embedded && !m_pictures.files.contains(file))
    {
        throw FileError(name, "is not a picture of the job, and the job's ticket may name no other");
    }
    WICHelper picture = embedded ? WICHelper(embedded->data(), embedded->getDword()) : WICHelper(file);
    IStream* png = nullptr;
    if (!picture.ConvertImage(GUID_ContainerFormatPng) || !picture.GetTargetStream(&png))
    {
        // A picture from inside the job has no file of its own, so the message names the job's
        // file and puts the picture's name in the reason.
        throw embedded ? FileError(m_pictures.job, name + ": cannot be read as a single picture")
                       : FileError(name, "cannot be read as a single picture");
    }

    // The PNG has the picture's size and resolution, and is at hand, where the file may not be.
    THROW_IF_FAILED(m_settings.ParseImageFile(png));
    Resource resource;
    // The extension is fixed, as the content is now PNG whatever format the picture had.
    resource.partName = m_settings.GenerateImageResourceUriWithoutExtension(file) + L".png";
    resource.content = png;
    // These getters give the size that ParseImageFile has just read, so they must follow it.
    resource.size = {m_settings.GetImageWidthInXpsUnits(), m_settings.GetImageHeightInXpsUnits()};
    THROW_IF_FAILED(
        m_factory->CreateImageResource(png, XPS_IMAGE_TYPE_PNG, PartUri(resource.partName), &resource.image));
    return resource;
}

CComPtr<IXpsOMVisual> AnnotationPainter::MakeText(Stamp& stamp, DWORD pageNumber)
{
    CXString text = m_settings.GetText();
    if (IsNumbered())
    {
        text += std::to_wstring(pageNumber);
        // The width changes with the number: "Page 9" is narrower than "Page 10". The stamp comes
        // by reference, so Placement centres the box of this page's text, and the next page
        // measures anew.
        stamp.box = Measure(text);
    }

    const XPS_COLOR color = ColorOf(m_settings.GetFontHexColorString());
    CComPtr<IXpsOMSolidColorBrush> brush;
    THROW_IF_FAILED(m_factory->CreateSolidColorBrush(&color, nullptr, &brush));
    THROW_IF_FAILED(brush->SetOpacity(m_settings.GetOpacity()));

    // The box's Y counts as the height of the baseline above the bottom edge: in a box 20 high
    // with a Y of 4, the glyphs start at 16 below the top.
    const XPS_POINT baseline = {0, stamp.box.Height - stamp.box.Y};
    CComPtr<IXpsOMGlyphs> glyphs;
    CComPtr<IXpsOMGlyphsEditor> editor;
    THROW_IF_FAILED(m_factory->CreateGlyphs(stamp.resource.font, &glyphs));
    THROW_IF_FAILED(glyphs->SetOrigin(&baseline));
    THROW_IF_FAILED(glyphs->SetFontRenderingEmSize(float(m_settings.GetFontRenderingEmSizeAsString().GetAsInt())));
    THROW_IF_FAILED(glyphs->SetFillBrushLocal(brush));
    THROW_IF_FAILED(glyphs->GetGlyphsEditor(&editor));
    THROW_IF_FAILED(editor->SetUnicodeString(text.GetString()));
    // The editor only collects changes; without this call the glyphs would keep no text.
    THROW_IF_FAILED(editor->ApplyEdits());
    return glyphs;
}

CComPtr<IXpsOMVisual> AnnotationPainter::MakePicture(const Stamp& stamp)
{
    // The view box is the whole picture and the viewport its scaled box: at 50 percent, 200 by 100
    // is drawn onto 100 by 50.
    const XPS_RECT viewBox = {0, 0, stamp.resource.size.width, stamp.resource.size.height};
    const XPS_RECT viewport = {0, 0, stamp.box.Width, stamp.box.Height};
    CComPtr<IXpsOMImageBrush> brush;
    THROW_IF_FAILED(m_factory->CreateImageBrush(stamp.resource.image, &viewBox, &viewport, &brush));
    THROW_IF_FAILED(brush->SetOpacity(m_settings.GetOpacity()));

    CComPtr<IXpsOMPath> path;
    THROW_IF_FAILED(m_factory->CreatePath(&path));
    // The path is exactly as large as the viewport, so the brush fills it with the picture once.
    THROW_IF_FAILED(path->SetGeometryLocal(Rectangle(*m_factory, viewport.width, viewport.height)));
    THROW_IF_FAILED(path->SetFillBrushLocal(brush));
    return path;
}

// Takes a box whose top left corner is at the origin to its place on the page.
CComPtr<IXpsOMMatrixTransform> AnnotationPainter::Placement(const Gdiplus::RectF& box, XPS_SIZE page)
{
    const XPS_POINT half = {box.Width / 2, box.Height / 2};
    const Gdiplus::PointF offset = m_settings.GetOffsetFromCenter();
    // The offset is in inches from the middle of the page: on a page 816 wide, at 96 units to the
    // inch, an X of 1 puts the centre at 408 + 96 = 504.
    XPS_POINT center = {page.width / 2 + offset.X * kXpsUnitsPerInch, page.height / 2 + offset.Y * kXpsUnitsPerInch};
    if (m_settings.GetJustificationFlags() == AnnotationPrintTicketSettings::kJustifyTopLeft)
    {
        // Here the settings give the top left corner of the box before it is turned, so half the
        // box is added to get the centre, about which the angle turns it.
        center = {float(m_settings.GetJustificationXOffsetInXpsUnits()) + half.x,
                  float(m_settings.GetJustificationYOffsetInXpsUnits()) + half.y};
    }

    const float cosine = std::cos(float(m_settings.GetAngle()) * kRadiansPerDegree);
    const float sine = std::sin(float(m_settings.GetAngle()) * kRadiansPerDegree);
    // Turns half the box and takes it from the centre, which gives the place of the box's origin.
    // A box of 200 by 100 centred at (400, 500) and turned by 90 degrees has its corner at (450,
    // 400). As y runs downwards, positive angles turn clockwise.
    const XPS_POINT corner = {center.x - half.x * cosine + half.y * sine, center.y - half.x * sine - half.y * cosine};
    const XPS_MATRIX matrix = {cosine, sine, -sine, cosine, corner.x, corner.y};

    CComPtr<IXpsOMMatrixTransform> transform;
    THROW_IF_FAILED(m_factory->CreateMatrixTransform(&matrix, &transform));
    return transform;
}

CComPtr<IOpcPartUri> AnnotationPainter::PartUri(const CXString& name)
{
    CComPtr<IOpcPartUri> uri;
    THROW_IF_FAILED(m_opcFactory->CreatePartUri(name.GetString(), &uri));
    return uri;
}

Gdiplus::RectF AnnotationPainter::Measure(const CXString& text)
{
    // Only the text is passed in; face, character set and size come from the selected element,
    // which must be the one that the text belongs to.
    return m_settings.GetGdiDeviceContextRef().GetTextDimensionsInXpsUnits(
        m_settings.GetFaceName(), m_settings.GetCharset(), m_settings.GetFontSizeInPoints(), text);
}

// The page's number follows the text of these.
bool AnnotationPainter::IsNumbered() const
{
    const tagValueEnum type = m_settings.GetType();
    // The constructor relies on this to keep such an element even when its text is empty, as the
    // number alone is then drawn.
    return type == VAL_ANNOTATION_TYPE_PAGE_NUMBERS || type == VAL_ANNOTATION_TYPE_BATES_STAMP;
}
