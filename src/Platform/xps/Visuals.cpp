/*
 * Turns brushes, geometry, transforms, paths and glyphs into XPS markup. Most setters store
 * finished attribute text, and Markup joins these texts into elements. A path holds its geometry
 * and a visual its brush by reference, so changes made to them later still reach the page, while
 * the text of a transform is copied when it is set. Markup runs from a visual down to its brush,
 * and both add the fonts and images they use to the same list.
 */
#include "xps/Visuals.h"

#include "xps/Markup.h"

#include <cstdio>
#include <tuple>

namespace Platform::Xps
{
namespace
{

// The colour type decides which member of the union is read. An sRGB colour with alpha 255, red
// 255, green 128 and blue 0 becomes "#FFFF8000", alpha first.
std::string ColorText(const XPS_COLOR& color)
{
    if (color.colorType == XPS_COLOR_TYPE_SCRGB)
    {
        const auto& [alpha, red, green, blue] = color.value.scRGB;
        return "sc#" + Numbers({alpha, red, green, blue});
    }
    Check(color.colorType == XPS_COLOR_TYPE_SRGB ? S_OK : E_INVALIDARG);

    const auto& [alpha, red, green, blue] = color.value.sRGB;
    // Ten characters: the hash, eight digits and the terminator. Each channel is a BYTE and fills
    // exactly two digits, so the text always fits.
    char text[sizeof "#AARRGGBB"];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", alpha, red, green, blue);
    return text;
}

std::string RectangleText(const XPS_RECT& rectangle)
{
    // A width or height of zero passes, and x and y may be negative.
    Check(rectangle.width < 0 || rectangle.height < 0 ? E_INVALIDARG : S_OK);
    return Numbers({rectangle.x, rectangle.y, rectangle.width, rectangle.height});
}

std::string_view BooleanText(BOOL value)
{
    return value ? "true" : "false";
}

// Deriving from Drawable as well as from the COM interface is what lets SetFillBrushLocal
// recognise a brush of this model and Fill ask for its markup.
template <typename Interface>
class Brush : public ComObject<Interface>, public Drawable
{
public:
    HRESULT SetOpacity(FLOAT opacity) final
    {
        // Both ends of the range are allowed, and a refused value leaves the earlier opacity in
        // place.
        RETURN_HR_IF(E_INVALIDARG, opacity < 0 || opacity > 1);
        return Run([&] { m_opacity = Numbers({opacity}); });
    }

protected:
    Attribute Opacity() const { return {"Opacity", m_opacity}; }

private:
    std::string m_opacity;
};

class SolidColorBrush final : public Brush<IXpsOMSolidColorBrush>
{
public:
    explicit SolidColorBrush(const XPS_COLOR& color) : m_color(ColorText(color)) {}

    std::string Markup(ResourceList& /*needs*/) const override
    {
        return Element("SolidColorBrush", {{"Color", m_color}, Opacity()});
    }

private:
    std::string m_color;
};

class ImageBrush final : public Brush<IXpsOMImageBrush>
{
public:
    ImageBrush(const Image& image, const XPS_RECT& viewBox, const XPS_RECT& viewport)
        : m_image(image.Shared()), m_viewBox(RectangleText(viewBox)), m_viewport(RectangleText(viewport))
    {}

    std::string Markup(ResourceList& needs) const override
    {
        // Added at each call without looking for duplicates, so a brush that fills two visuals
        // lists its image twice.
        needs.push_back(m_image);
        return Element("ImageBrush", {{"ImageSource", m_image->name.Uri()},
                                      {"Viewbox", m_viewBox},
                                      {"ViewboxUnits", "Absolute"},
                                      {"Viewport", m_viewport},
                                      {"ViewportUnits", "Absolute"},
                                      {"TileMode", "None"},
                                      Opacity()});
    }

private:
    ResourcePtr m_image;
    std::string m_viewBox;
    std::string m_viewport;
};

class MatrixTransform final : public ComObject<IXpsOMMatrixTransform>
{
public:
    // The order is the one that RenderTransform expects, with the offsets last: a move by (10, 20)
    // is 1, 0, 0, 1, 10, 20.
    explicit MatrixTransform(const XPS_MATRIX& m) : m_matrix(Numbers({m.m11, m.m12, m.m21, m.m22, m.m31, m.m32})) {}

    const std::string& Text() const { return m_matrix; }

private:
    std::string m_matrix;
};

class GeometryFigure final : public ComObject<IXpsOMGeometryFigure>
{
public:
    explicit GeometryFigure(const XPS_POINT& start) : m_start(Numbers({start.x, start.y})) {}

    HRESULT SetSegments(UINT32 segmentCount, UINT32 dataCount, const XPS_SEGMENT_TYPE* types, const FLOAT* data,
                        const BOOL* strokes) override
    {
        RETURN_HR_IF(E_POINTER, !types || !data || !strokes);
        // Each line takes two numbers, so 3 segments need a dataCount of 6. The product is widened
        // first, because in 32 bits 0x80000000 segments would double to 0 and match a dataCount of
        // 0.
        RETURN_HR_IF(XPS_E_MISSING_SEGMENT_DATA, dataCount != size_t{segmentCount} * 2);
        return Run([&] {
            // Collected apart from m_segments, so an unsupported type halfway through leaves the
            // earlier segments as they were.
            std::string segments;
            for (size_t i = 0; i < segmentCount; ++i)
            {
                Check(types[i] == XPS_SEGMENT_TYPE_LINE ? S_OK : E_INVALIDARG);
                // Each line gets an element of its own because the stroke flag belongs to a single
                // segment. Segment 1 takes its end point from data[2] and data[3].
                segments += Element("PolyLineSegment", {{"Points", Numbers({data[2 * i], data[2 * i + 1]})},
                                                        {"IsStroked", BooleanText(strokes[i])}});
            }
            // Replaces the earlier segments and does not add to them. A count of zero is accepted
            // here, but Markup then throws.
            m_segments = std::move(segments);
        });
    }

    HRESULT SetIsClosed(BOOL isClosed) override { return Answer(isClosed, &m_isClosed); }
    HRESULT SetIsFilled(BOOL isFilled) override { return Answer(isFilled, &m_isFilled); }

    std::string Markup() const
    {
        Check(m_segments.empty() ? XPS_E_MISSING_SEGMENT_DATA : S_OK);
        return Element(
            "PathFigure",
            {{"StartPoint", m_start}, {"IsClosed", BooleanText(m_isClosed)}, {"IsFilled", BooleanText(m_isFilled)}},
            m_segments);
    }

private:
    std::string m_start;
    std::string m_segments;
    BOOL m_isClosed = FALSE;
    BOOL m_isFilled = TRUE;
};

class Geometry final : public ComObject<IXpsOMGeometry>
{
public:
    HRESULT GetFigures(IXpsOMGeometryFigureCollection** figures) override { return m_figures.CopyTo(figures); }

    std::string Markup() const
    {
        std::string figures;
        // The figures are read at each call, so one that is appended after the geometry was given
        // to a path is still written.
        for (const CComPtr<GeometryFigure>& figure : m_figures->Items())
        {
            figures += figure->Markup();
        }
        return Element("PathGeometry", {}, figures);
    }

private:
    using Figures = Collection<IXpsOMGeometryFigureCollection, GeometryFigure>;

    CComPtr<Figures> m_figures = Make<Figures>();
};

template <typename Interface>
class Visual : public ComObject<Interface>, public Drawable
{
public:
    HRESULT SetTransformLocal(IXpsOMMatrixTransform* transform) final
    {
        // Null clears the transform. A copy of the text is enough, since a MatrixTransform cannot
        // change once it is made.
        return Run([&] { m_transform = transform ? Own<MatrixTransform>(transform).Text() : ""; });
    }

    HRESULT SetFillBrushLocal(IXpsOMBrush* brush) final
    {
        // Null passes and removes the fill. Refusing other brushes here is what allows Fill to
        // treat m_fill as a Drawable.
        RETURN_HR_IF(XPS_E_NO_CUSTOM_OBJECTS, brush && !dynamic_cast<Drawable*>(brush));
        m_fill = brush;
        return S_OK;
    }

protected:
    Attribute Transform() const { return {"RenderTransform", m_transform}; }

    std::string Fill(std::string_view property, ResourceList& needs) const
    {
        // Wraps the brush in a property element such as Path.Fill. Without a brush there is no
        // element at all, and nothing is added to the list.
        return m_fill ? Element(property, {}, Own<Drawable>(m_fill.p).Markup(needs)) : "";
    }

private:
    std::string m_transform;
    CComPtr<IXpsOMBrush> m_fill;
};

class Path final : public Visual<IXpsOMPath>
{
public:
    HRESULT SetGeometryLocal(IXpsOMGeometry* geometry) override
    {
        return Run([&] { m_geometry = geometry ? &Own<Geometry>(geometry) : nullptr; });
    }

    HRESULT SetAccessibilityShortDescription(LPCWSTR description) override
    {
        return Run([&] { m_description = MarkupText(description); });
    }

    std::string Markup(ResourceList& needs) const override
    {
        // A path without geometry is still written, only without its Path.Data element.
        const std::string data = m_geometry ? Element("Path.Data", {}, m_geometry->Markup()) : "";
        return Element("Path", {Transform(), {"AutomationProperties.Name", m_description}},
                       Fill("Path.Fill", needs) + data);
    }

private:
    CComPtr<Geometry> m_geometry;
    std::string m_description;
};

class Glyphs final : public Visual<IXpsOMGlyphs>
{
public:
    explicit Glyphs(const Font& font) : m_font(font.Shared()) {}

    HRESULT SetOrigin(const XPS_POINT* origin) override
    {
        return Run([&] {
            // Both texts are made before either member is assigned, so a failure on y does not
            // leave a new x beside the old y.
            std::tie(m_originX, m_originY) = std::pair(Numbers({Given(origin).x}), Numbers({Given(origin).y}));
        });
    }

    HRESULT SetFontRenderingEmSize(FLOAT size) override
    {
        RETURN_HR_IF(E_INVALIDARG, size < 0);
        return Run([&] { m_emSize = Numbers({size}); });
    }

    HRESULT GetGlyphsEditor(IXpsOMGlyphsEditor** editor) override
    {
        // Each call gives a new editor that starts from the text applied so far.
        return Guard([&] { return Make<Editor>(this).CopyTo(editor); });
    }

    std::string Markup(ResourceList& needs) const override
    {
        Check(m_text.empty() ? XPS_E_MISSING_GLYPHS : S_OK);
        needs.push_back(m_font);

        // A value that starts with a brace would be taken for a reference to a dictionary.
        const std::string text = m_text.starts_with('{') ? "{}" + m_text : m_text;
        // A text of "{a}" is written as "{}{a}". The prefix goes into the local copy only, so
        // writing the page again does not add a second one.
        return Element("Glyphs",
                       {{"FontUri", m_font->name.Uri()},
                        {"FontRenderingEmSize", m_emSize},
                        {"OriginX", m_originX},
                        {"OriginY", m_originY},
                        {"UnicodeString", text},
                        Transform()},
                       Fill("Glyphs.Fill", needs));
    }

private:
    // Edits its own copy of the text, which reaches the glyphs only through ApplyEdits. Two
    // editors do not see each other's changes, and the last to apply wins. The reference to the
    // glyphs keeps them alive as long as the editor.
    class Editor final : public ComObject<IXpsOMGlyphsEditor>
    {
    public:
        explicit Editor(Glyphs* glyphs) : m_glyphs(glyphs), m_text(glyphs->m_text) {}

        HRESULT SetUnicodeString(LPCWSTR text) override
        {
            return Run([&] { m_text = MarkupText(text); });
        }

        HRESULT ApplyEdits() override
        {
            RETURN_HR_IF(XPS_E_MISSING_GLYPHS, m_text.empty());
            return Run([&] { m_glyphs->m_text = m_text; });
        }

    private:
        CComPtr<Glyphs> m_glyphs;
        std::string m_text;
    };

    ResourcePtr m_font;
    std::string m_text;
    // The size and origin start with values, so glyphs can be written once they have a text, even
    // if neither was set.
    std::string m_emSize = "10";
    std::string m_originX = "0";
    std::string m_originY = "0";
};

} // namespace

// This and the functions below let exceptions through, such as the one for an unknown colour type,
// so the caller has to turn them into an HRESULT.
CComPtr<IXpsOMSolidColorBrush> MakeSolidColorBrush(const XPS_COLOR& color)
{
    return Make<SolidColorBrush>(color);
}

CComPtr<IXpsOMImageBrush> MakeImageBrush(const Image& image, const XPS_RECT& viewBox, const XPS_RECT& viewport)
{
    return Make<ImageBrush>(image, viewBox, viewport);
}

CComPtr<IXpsOMMatrixTransform> MakeMatrixTransform(const XPS_MATRIX& matrix)
{
    return Make<MatrixTransform>(matrix);
}

CComPtr<IXpsOMGeometryFigure> MakeGeometryFigure(const XPS_POINT& start)
{
    return Make<GeometryFigure>(start);
}

CComPtr<IXpsOMGeometry> MakeGeometry()
{
    return Make<Geometry>();
}

CComPtr<IXpsOMPath> MakePath()
{
    return Make<Path>();
}

CComPtr<IXpsOMGlyphs> MakeGlyphs(const Font& font)
{
    return Make<Glyphs>(font);
}

} // namespace Platform::Xps
