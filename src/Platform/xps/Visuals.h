// What can be added to a page: glyphs and paths, with their brushes, geometry and transforms. Internal to the platform.
//
// A value is checked and turned into its markup when it is set, so the call that brought a bad one is the one to fail.
#pragma once

#include "xps/Resources.h"

namespace Platform::Xps
{

// A visual or a brush, as its page sees it.
class Drawable
{
public:
    // Also adds the resources that the markup refers to.
    virtual std::string Markup(ResourceList& needs) const = 0;

protected:
    ~Drawable() = default;
};

CComPtr<IXpsOMSolidColorBrush> MakeSolidColorBrush(const XPS_COLOR& color);
CComPtr<IXpsOMImageBrush> MakeImageBrush(const Image& image, const XPS_RECT& viewBox, const XPS_RECT& viewport);
CComPtr<IXpsOMMatrixTransform> MakeMatrixTransform(const XPS_MATRIX& matrix);
CComPtr<IXpsOMGeometryFigure> MakeGeometryFigure(const XPS_POINT& start);
CComPtr<IXpsOMGeometry> MakeGeometry();
CComPtr<IXpsOMPath> MakePath();
CComPtr<IXpsOMGlyphs> MakeGlyphs(const Font& font);

} // namespace Platform::Xps
