// The plain types of GDI+.
#pragma once

namespace Gdiplus
{

using REAL = float;

// The values are those of GDI+ and count up from 0, so the order matters.
enum Status : int
{
    Ok,
    GenericError,
    InvalidParameter,
    OutOfMemory,
    ObjectBusy,
    InsufficientBuffer,
    NotImplemented,
    Win32Error,
    WrongState,
    Aborted,
    FileNotFound,
    ValueOverflow,
    AccessDenied,
    UnknownImageFormat,
    // GDI+ uses 14 to 17 for statuses not declared here.
    GdiplusNotInitialized = 18,
};

struct PointF
{
    REAL X = 0;
    REAL Y = 0;
};

struct SizeF
{
    REAL Width = 0;
    REAL Height = 0;
};

struct RectF
{
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
};

} // namespace Gdiplus
