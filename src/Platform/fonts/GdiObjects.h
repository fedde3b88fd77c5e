// What the GDI handles stand for. Private to this folder.
#pragma once

#include "fonts/Gdi.h"
#include "fonts/Typeface.h"
#include "kernel/Handles.h"

#include <memory>

namespace Platform
{

struct GdiFont : HandleObject
{
    std::shared_ptr<const Typeface> typeface; // null in the font that a new context starts with
    double pixelsPerUnit = 0;
    BYTE characterSet = DEFAULT_CHARSET;
};

// Null unless the handle is a device context with a TrueType font selected.
std::shared_ptr<const GdiFont> SelectedFont(HDC context) noexcept;

} // namespace Platform
