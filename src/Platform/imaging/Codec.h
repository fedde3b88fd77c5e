// What the imaging interfaces need of a picture format. Internal to the platform.
//
// A codec is a set of stateless functions over a whole file in memory. The file is untrusted: every failure is thrown
// with its WINCODEC code, and no memory is taken for a frame whose size has not passed CheckFrameSize.
#pragma once

#include "com/ComObject.h"
#include "imaging/Wic.h"
#include "kernel/Unicode.h"

#include <span>
#include <vector>

namespace Platform::Imaging
{

using File = std::span<const BYTE>;

constexpr size_t kMaxFileSize = 256 << 20;
constexpr size_t kMaxPixels = 80'000'000; // more than an A3 sheet at 600 dots per inch
constexpr size_t kMaxFrames = 1024;
constexpr double kMaxDpi = 65535;
constexpr double kDefaultDpi = 96; // what Windows takes for a picture that names no resolution
constexpr double kCentimetresPerInch = 2.54;
constexpr BYTE kOpaque = 0xFF;

// Eight bits a sample; the value is the number of samples. Alpha is not premultiplied.
enum class PixelFormat
{
    Gray = 1,
    Rgb = 3,
    Rgba = 4,
};

struct Frame
{
    UINT width = 0;
    UINT height = 0;
    PixelFormat format = PixelFormat::Rgb;
    double dpiX = 0; // as the file names it, 0 when it names none
    double dpiY = 0;

    size_t PixelSize() const { return static_cast<size_t>(format); }
    size_t RowSize() const { return width * PixelSize(); }
};

void CheckFrameSize(const Frame& frame);

constexpr bool IsResolution(double dpi)
{
    return dpi >= 1 && dpi <= kMaxDpi;
}

// A frame with its pixels: rows from the top down, without padding.
struct Raster : Frame
{
    explicit Raster(const Frame& frame);

    BYTE* Row(size_t y) { return &pixels[y * RowSize()]; }
    const BYTE* Row(size_t y) const { return &pixels[y * RowSize()]; }

    std::vector<BYTE> pixels;
};

struct Codec
{
    GUID container;
    bool (*recognise)(File file);
    // Reads the headers only, but refuses a file that is cut short.
    std::vector<Frame> (*describe)(File file);
    Raster (*decode)(File file, size_t index);
    // Adds a frame to the file, which starts empty. Null for a format that is only read.
    void (*append)(std::vector<BYTE>& file, const Raster& raster);
    bool takesAlpha;
    bool takesManyFrames;
};

extern const Codec kBmpCodec;
extern const Codec kGifCodec;
extern const Codec kJpegCodec;
extern const Codec kPngCodec;
extern const Codec kTiffCodec;

const Codec& FindEncoder(const GUID& container);

// A picture file whose headers have been read. It has at least one frame, and each frame has a resolution: the one
// that the file names, or kDefaultDpi where it names none that is of use.
struct Picture
{
    explicit Picture(IStream& stream);

    Raster Decode(size_t index) const { return codec.decode(file, index); }

    const std::vector<BYTE> file;
    const Codec& codec;
    const std::vector<Frame> frames;
};

inline void Require(bool condition, HRESULT failure = WINCODEC_ERR_BADIMAGE)
{
    if (!condition)
    {
        Fail(failure);
    }
}

// A whole number of dots per inch survives the trip through pixels per metre.
double DpiFromPixelsPerMetre(DWORD pixelsPerMetre);
DWORD PixelsPerMetreFromDpi(double dpi);

} // namespace Platform::Imaging
