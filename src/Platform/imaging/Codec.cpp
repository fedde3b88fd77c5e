/*
 * Chooses the codec for a file or a container, checks what that codec reports, and converts
 * resolutions. Making a Picture reads the whole stream, takes the first codec in the table that
 * recognises it, and has that codec describe the frames. A Raster gets memory for its pixels only
 * once its frame has passed CheckFrameSize.
 */
#include "imaging/Codec.h"

#include "com/WholeStream.h"

#include <algorithm>
#include <cmath>

namespace Platform::Imaging
{
namespace
{

constexpr double kMetresPerInch = 0.0254;

constexpr const Codec* kCodecs[] = {&kPngCodec, &kJpegCodec, &kGifCodec, &kBmpCodec, &kTiffCodec};

template <typename Predicate>
const Codec& FindCodec(Predicate matches)
{
    const auto found = std::find_if(std::begin(kCodecs), std::end(kCodecs), matches);
    Require(found != std::end(kCodecs), WINCODEC_ERR_COMPONENTNOTFOUND);
    return **found;
}

std::vector<Frame> DescribeFrames(const Codec& codec, File file)
{
    std::vector<Frame> frames = codec.describe(file);
    Require(!frames.empty(), WINCODEC_ERR_FRAMEMISSING);
    for (Frame& frame : frames)
    {
        CheckFrameSize(frame);
        // One unusable axis resets both: 300 by 0 becomes 96 by 96.
        if (!IsResolution(frame.dpiX) || !IsResolution(frame.dpiY))
        {
            frame.dpiX = frame.dpiY = kDefaultDpi;
        }
    }
    return frames;
}

} // namespace

void CheckFrameSize(const Frame& frame)
{
    const size_t pixels = size_t{frame.width} * frame.height;
    Require(pixels > 0 && pixels <= kMaxPixels, WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
}

Raster::Raster(const Frame& frame) : Frame(frame)
{
    CheckFrameSize(frame);
    pixels.resize(RowSize() * height);
}

const Codec& FindEncoder(const GUID& container)
{
    return FindCodec([&](const Codec* codec) { return codec->container == container && codec->append; });
}

// Members are initialised in the order Picture declares them, so file must stay before codec, and
// codec before frames.
Picture::Picture(IStream& stream)
    : file(ReadWholeStream(stream, kMaxFileSize)),
      codec(FindCodec([this](const Codec* candidate) { return candidate->recognise(file); })),
      frames(DescribeFrames(codec, file))
{}

double DpiFromPixelsPerMetre(DWORD pixelsPerMetre)
{
    const double exact = pixelsPerMetre * kMetresPerInch;
    const double whole = std::round(exact);
    // Going to whole pixels per metre costs at most half of this tolerance: 96 is stored as 3780,
    // comes back as 96.012 and gives 96 again, while 2850 stays 72.39.
    return std::abs(exact - whole) < kMetresPerInch ? whole : exact;
}

DWORD PixelsPerMetreFromDpi(double dpi)
{
    return static_cast<DWORD>(std::lround(dpi / kMetresPerInch));
}

} // namespace Platform::Imaging
