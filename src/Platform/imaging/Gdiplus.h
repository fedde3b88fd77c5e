// GDI+, as far as annotations need it: start-up, and the size and resolution of a picture.
//
// Call GdiplusStartup before making a Bitmap and GdiplusShutdown, with the same token, after the last one. Starts may
// nest and may come from any thread.
#pragma once

#include "com/Stream.h"
#include "imaging/GdiplusTypes.h"
#include "kernel/Types.h"

namespace Gdiplus
{

struct GdiplusStartupInput
{
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput;

NV_PLATFORM_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
NV_PLATFORM_API void GdiplusShutdown(ULONG_PTR token);

// The measures of a picture's first frame. GetLastStatus tells whether the picture could be read; every measure of one
// that could not is 0.
class NV_PLATFORM_API Bitmap
{
public:
    explicit Bitmap(LPCWSTR fileName);
    explicit Bitmap(IStream* stream);

    Status GetLastStatus() const { return m_status; }
    UINT GetWidth() const { return m_width; }
    UINT GetHeight() const { return m_height; }

    // Dots per inch; 96 when the picture names no resolution, as WIC answers for the same file.
    float GetHorizontalResolution() const { return m_horizontalResolution; }
    float GetVerticalResolution() const { return m_verticalResolution; }

private:
    Status Measure(IStream& stream);

    Status m_status = InvalidParameter;
    UINT m_width = 0;
    UINT m_height = 0;
    float m_horizontalResolution = 0;
    float m_verticalResolution = 0;
};

} // namespace Gdiplus
