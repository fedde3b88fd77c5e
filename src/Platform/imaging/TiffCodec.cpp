/*
 * Reads and writes TIFF pictures held in memory, by way of libtiff. A Tiff object poses as a file:
 * its callbacks read, write and seek in a byte range and share one position. Describe walks the
 * chain of directories, one frame each. Decode goes to one of them, lets libtiff convert it to
 * 32-bit pixels and packs those in the raster's format. Append reopens the growing vector and adds
 * one directory a call.
 */
#include "imaging/Codec.h"

#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <new>

namespace Platform::Imaging
{
namespace
{

using namespace std::string_view_literals;

// The sv suffix keeps the zero byte, at which a plain literal would end. Each is a byte order mark
// and then 42 as a 16-bit number in that order.
constexpr std::string_view kSignatures[] = {"II*\0"sv, "MM\0*"sv};
constexpr tmsize_t kMaxAllocation = kMaxPixels * sizeof(uint32_t); // bounds tiles and strips, whatever their tags claim

// A TIFF file in memory, opened for reading or for adding a frame.
class Tiff
{
public:
    explicit Tiff(File file) : m_content(file) { Open("rm"); }
    // An empty vector gets a new TIFF header; one that holds frames has its header read and the
    // next frame added. The m in both modes turns off memory mapping, for which no callbacks are
    // given.
    explicit Tiff(std::vector<BYTE>* file) : m_content(*file), m_output(file) { Open("am"); }
    // libtiff keeps the address of this object as its handle, so it must stay where it is.
    Tiff(const Tiff&) = delete;
    Tiff& operator=(const Tiff&) = delete;

    operator TIFF*() const { return m_tiff.get(); }

    template <typename Value>
    Value Field(uint32_t tag) const
    {
        // libtiff writes through an untyped pointer, so Value must be the exact type it stores for
        // the tag, such as uint16_t for photometric and float for resolution. Zero remains for a
        // tag that is absent and has no default.
        Value value{};
        TIFFGetFieldDefaulted(m_tiff.get(), tag, &value);
        return value;
    }

private:
    void Open(const char* mode)
    {
        const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                       TIFFOpenOptionsFree);
        Require(options != nullptr, E_OUTOFMEMORY);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepQuiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), KeepQuiet, nullptr);

        m_tiff.reset(
            TIFFClientOpenExt("", mode, this, Read, Write, Seek, Close, Size, nullptr, nullptr, options.get()));
        Require(m_tiff != nullptr, WINCODEC_ERR_BADHEADER);
    }

    static Tiff& Of(thandle_t handle) { return *static_cast<Tiff*>(handle); }
    static int KeepQuiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t handle) { return Of(handle).m_content.size(); }

    static toff_t Seek(thandle_t handle, toff_t offset, int origin)
    {
        Tiff& self = Of(handle);
        if (origin != SEEK_SET)
        {
            // Offsets are unsigned, so a step back wraps round and still lands right. A position
            // past the end is allowed: Read then gives nothing, and Write fills the gap with
            // zeros.
            offset += origin == SEEK_END ? self.m_content.size() : self.m_position;
        }
        return self.m_position = offset;
    }

    static tmsize_t Read(thandle_t handle, void* bytes, tmsize_t wanted)
    {
        Tiff& self = Of(handle);
        // Clamped because subspan must not start past the end. With 100 bytes, position 90 and 20
        // wanted, 10 are copied; from position 120, none.
        const File unread = self.m_content.subspan(std::min(self.m_position, self.m_content.size()));
        const size_t count = std::min(static_cast<size_t>(wanted), unread.size());
        std::copy_n(unread.data(), count, static_cast<BYTE*>(bytes));
        self.m_position += count;
        return static_cast<tmsize_t>(count);
    }

    static tmsize_t Write(thandle_t handle, void* bytes, tmsize_t count)
    try
    {
        Tiff& self = Of(handle);
        if (self.m_output == nullptr)
        {
            return -1;
        }

        // Overwriting keeps the size and running past the end grows it: in 100 bytes, 20 written
        // at 10 leave 100, and 20 written at 90 make 110.
        const size_t end = self.m_position + static_cast<size_t>(count);
        self.m_output->resize(std::max(end, self.m_output->size()));
        std::copy_n(static_cast<const BYTE*>(bytes), count, self.m_output->data() + self.m_position);
        // resize may have moved the bytes, so the view that Read and Size use is taken afresh.
        self.m_content = *self.m_output;
        self.m_position = end;
        return count;
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }

    File m_content;
    std::vector<BYTE>* m_output = nullptr;
    size_t m_position = 0;
    // Declared last and so destroyed first: closing may still write through the callbacks, which
    // use the members above.
    std::unique_ptr<TIFF, decltype(&TIFFClose)> m_tiff{nullptr, TIFFClose};
};

// What the samples beyond the colours mean; the first may be alpha.
std::vector<uint16_t> ExtraSamples(const Tiff& tiff)
{
    uint16_t count = 0;
    const uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds);
    return {kinds, kinds + count};
}

PixelFormat Format(const Tiff& tiff)
{
    const std::vector<uint16_t> extraSamples = ExtraSamples(tiff);
    if (!extraSamples.empty() && extraSamples.front() != EXTRASAMPLE_UNSPECIFIED)
    {
        return PixelFormat::Rgba;
    }

    const auto photometric = tiff.Field<uint16_t>(TIFFTAG_PHOTOMETRIC);
    const bool isGray = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    return isGray ? PixelFormat::Gray : PixelFormat::Rgb;
}

double Dpi(const Tiff& tiff, uint32_t tag)
{
    const auto unit = tiff.Field<uint16_t>(TIFFTAG_RESOLUTIONUNIT);
    if (unit == RESUNIT_NONE)
    {
        return 0;
    }
    // 100 dots per centimetre become 254 per inch.
    return tiff.Field<float>(tag) * (unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1);
}

Frame DescribeCurrentFrame(const Tiff& tiff)
{
    return {tiff.Field<uint32_t>(TIFFTAG_IMAGEWIDTH), tiff.Field<uint32_t>(TIFFTAG_IMAGELENGTH), Format(tiff),
            Dpi(tiff, TIFFTAG_XRESOLUTION), Dpi(tiff, TIFFTAG_YRESOLUTION)};
}

void RequireLastStripInFile(const Tiff& tiff, File file)
{
    const uint32_t last = (TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff)) - 1;
    const uint64_t offset = TIFFGetStrileOffset(tiff, last);
    // Subtracting after the first test cannot wrap, while offset plus count could. In a file of
    // 1000 bytes, a strip of 100 at 900 passes and one of 101 fails.
    Require(offset <= file.size() && TIFFGetStrileByteCount(tiff, last) <= file.size() - offset);
}

bool Recognise(File file)
{
    return std::any_of(std::begin(kSignatures), std::end(kSignatures),
                       [&](std::string_view signature) { return AsText(file).starts_with(signature); });
}

std::vector<Frame> Describe(File file)
{
    const Tiff tiff(file);
    // Opening has already loaded the first directory, so the step to the next comes after each
    // round. Exactly kMaxFrames frames are accepted; one more ends the loop and fails.
    for (std::vector<Frame> frames; frames.size() < kMaxFrames; Require(TIFFReadDirectory(tiff) != 0))
    {
        RequireLastStripInFile(tiff, file);
        frames.push_back(DescribeCurrentFrame(tiff));
        if (TIFFLastDirectory(tiff))
        {
            return frames;
        }
    }
    Fail(WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
}

// libtiff multiplies colours by their alpha unless it believes that this has been done, and precision would be lost.
// Answers whether the file's colours really are premultiplied.
bool KeepColorsAsStored(const Tiff& tiff)
{
    std::vector<uint16_t> extraSamples = ExtraSamples(tiff);
    if (extraSamples.empty() || extraSamples.front() == EXTRASAMPLE_UNSPECIFIED)
    {
        return false;
    }
    if (extraSamples.front() == EXTRASAMPLE_ASSOCALPHA)
    {
        return true;
    }

    // Relabelled only in libtiff's memory, so that it leaves these straight colours alone; the
    // file is not changed. Has to come before the pixels are read.
    extraSamples.front() = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<int>(extraSamples.size()), extraSamples.data());
    return false;
}

Raster Decode(File file, size_t index)
{
    const Tiff tiff(file);
    Require(TIFFSetDirectory(tiff, static_cast<tdir_t>(index)) != 0);
    Raster raster(DescribeCurrentFrame(tiff));
    const bool premultiplied = KeepColorsAsStored(tiff);

    constexpr int kStopOnError = 1;
    std::vector<uint32_t> packed(size_t{raster.width} * raster.height);
    // Rows come top first, where libtiff's plain call would start at the bottom. A damaged strip
    // fails the call instead of leaving a hole in the picture.
    Require(TIFFReadRGBAImageOriented(tiff, raster.width, raster.height, packed.data(), ORIENTATION_TOPLEFT,
                                      kStopOnError) != 0);

    BYTE* out = raster.pixels.data();
    for (const uint32_t pixel : packed)
    {
        const uint32_t alpha = TIFFGetA(pixel);
        const auto straight = [&](uint32_t sample) {
            // Undoes premultiplication: with kOpaque at 255, a sample of 64 at alpha 128 becomes
            // 127. A sample above its alpha would outgrow a byte and is capped; at alpha 0 there
            // is nothing to divide by.
            const bool divide = premultiplied && alpha != 0;
            return static_cast<BYTE>(divide ? std::min<uint32_t>(sample * kOpaque / alpha, UCHAR_MAX) : sample);
        };
        const BYTE rgba[] = {straight(TIFFGetR(pixel)), straight(TIFFGetG(pixel)), straight(TIFFGetB(pixel)),
                             static_cast<BYTE>(alpha)};
        // Takes the first 1, 3 or 4 bytes; for gray, red alone serves, as the three colours are
        // equal.
        out = std::copy_n(rgba, raster.PixelSize(), out);
    }
    return raster;
}

void Append(std::vector<BYTE>& file, const Raster& raster)
{
    const Tiff tiff(&file);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, raster.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, raster.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, CHAR_BIT);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<int>(raster.PixelSize()));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 raster.format == PixelFormat::Gray ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff picks the strip height from the row size, so the width, sample and planar tags must
    // be set before this.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, raster.dpiX);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, raster.dpiY);
    if (raster.format == PixelFormat::Rgba)
    {
        // Raster colours are not multiplied by alpha, and this tag lets Decode return them
        // unchanged.
        const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
    }

    // Writing to memory fails only for want of it.
    for (uint32_t y = 0; y < raster.height; ++y)
    {
        Require(TIFFWriteScanline(tiff, const_cast<BYTE*>(raster.Row(y)), y, 0) == 1, E_OUTOFMEMORY);
    }
    // Flushes the last strip and links the frame into the file. Left to the close in the
    // destructor, a failure would go unseen.
    Require(TIFFWriteDirectory(tiff) != 0, E_OUTOFMEMORY);
}

} // namespace

const Codec kTiffCodec = {
    .container = GUID_ContainerFormatTiff,
    .recognise = Recognise,
    .describe = Describe,
    .decode = Decode,
    .append = Append,
    .takesAlpha = true,
    .takesManyFrames = true,
};

} // namespace Platform::Imaging
