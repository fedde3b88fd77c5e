/*
 * Reads and writes PNG pictures held in memory, by way of libpng. A Reader parses the chunks ahead
 * of the pixels when it is made; Describe answers from them, and Decode goes on from there to the
 * rows. Append runs the other way and adds the encoded picture to a byte vector. libpng fetches
 * and delivers bytes through the callbacks here, and a Session frees its state however control
 * leaves.
 */
#include "imaging/Codec.h"

#include <png.h>

#include <algorithm>

namespace Platform::Imaging
{
namespace
{

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kLastChunk = "IEND";
constexpr int kSampleBits = 8;

// Thrown through libpng in place of its longjmp, which would skip our destructors.
[[noreturn]] void ThrowError(png_structp, png_const_charp)
{
    Fail(WINCODEC_ERR_BADIMAGE);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Owns libpng's state for one reading or one writing.
struct Session
{
    using Create = decltype(&png_create_read_struct);
    using Destroy = void (*)(png_structpp, png_infopp);

    // png is declared before info and so is ready when info is made from it. Without a png there
    // is no info either, so testing info covers both.
    Session(Create create, Destroy destroyer)
        : png(create(PNG_LIBPNG_VER_STRING, nullptr, ThrowError, IgnoreWarning)), info(png_create_info_struct(png)),
          destroy(destroyer)
    {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Session is complete before the body of Reader's constructor runs, so this frees libpng's
    // state even when that body throws.
    ~Session() { destroy(&png, &info); }

    png_structp png;
    png_infop info;
    Destroy destroy;
};

class Reader : Session
{
public:
    explicit Reader(File file) : Session(png_create_read_struct, DestroyReader), m_unread(file)
    {
        Require(info != nullptr, E_OUTOFMEMORY);
        png_set_read_fn(png, &m_unread, ReadBytes);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1); // text and profiles are never inflated
        // Has to follow the call above, which drops pHYs along with the rest; Describe would
        // otherwise find no resolution.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, reinterpret_cast<png_const_bytep>("pHYs"), 1);
        png_read_info(png, info);
    }

    Frame Describe() const
    {
        return {png_get_image_width(png, info), png_get_image_height(png, info), Format(),
                DpiFromPixelsPerMetre(png_get_x_pixels_per_meter(png, info)),
                DpiFromPixelsPerMetre(png_get_y_pixels_per_meter(png, info))};
    }

    Raster Decode()
    {
        Raster raster(Describe());
        // Palettes become RGB, gray below 8 bits becomes 8, and tRNS becomes an alpha channel: a
        // palette row of 10 pixels with tRNS grows from at most 10 bytes to 40.
        png_set_expand(png);
        png_set_scale_16(png);
        if (raster.format != PixelFormat::Gray)
        {
            // No raster format is gray with alpha, so such a picture is widened to RGBA.
            png_set_gray_to_rgb(png);
        }
        // 7 for an interlaced file, else 1. A pass fills in only its own pixels, so each one must
        // be given the same rows again.
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // libpng writes this many bytes to each row it is given, so a mismatch has to stop here,
        // before a row is overrun.
        Require(png_get_rowbytes(png, info) == raster.RowSize());

        for (int pass = 0; pass < passes; ++pass)
        {
            for (size_t y = 0; y < raster.height; ++y)
            {
                png_read_row(png, raster.Row(y), nullptr);
            }
        }
        return raster;
    }

private:
    static void DestroyReader(png_structpp png, png_infopp info) { png_destroy_read_struct(png, info, nullptr); }

    static void ReadBytes(png_structp png, png_bytep bytes, size_t count)
    {
        File& unread = *static_cast<File*>(png_get_io_ptr(png));
        // libpng wants exactly count bytes, so a file that ends early fails here.
        Require(count <= unread.size());
        std::copy_n(unread.data(), count, bytes);
        unread = unread.subspan(count);
    }

    PixelFormat Format() const
    {
        const png_byte colorType = png_get_color_type(png, info);
        if ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        {
            return PixelFormat::Rgba;
        }
        return colorType == PNG_COLOR_TYPE_GRAY ? PixelFormat::Gray : PixelFormat::Rgb;
    }

    File m_unread;
};

bool Recognise(File file)
{
    return AsText(file).starts_with(kSignature);
}

std::vector<Frame> Describe(File file)
{
    // The headers alone would not show that a file was cut short, so the closing chunk is looked
    // for, from the back, where it normally stands.
    Require(AsText(file).rfind(kLastChunk) != std::string_view::npos);
    return {Reader(file).Describe()};
}

Raster Decode(File file, size_t)
{
    return Reader(file).Decode();
}

int ColorType(PixelFormat format)
{
    if (format == PixelFormat::Gray)
    {
        return PNG_COLOR_TYPE_GRAY;
    }
    return format == PixelFormat::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
}

void WriteBytes(png_structp png, png_bytep bytes, size_t count)
{
    auto& file = *static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    file.insert(file.end(), bytes, bytes + count);
}

void Append(std::vector<BYTE>& file, const Raster& raster)
{
    const Session writer(png_create_write_struct, png_destroy_write_struct);
    Require(writer.info != nullptr, E_OUTOFMEMORY);
    // Given a null flush callback, libpng would use its own, which takes the vector for a FILE.
    png_set_write_fn(writer.png, &file, WriteBytes, [](png_structp) {});

    png_set_IHDR(writer.png, writer.info, raster.width, raster.height, kSampleBits, ColorType(raster.format),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(writer.png, writer.info, PixelsPerMetreFromDpi(raster.dpiX), PixelsPerMetreFromDpi(raster.dpiY),
                 PNG_RESOLUTION_METER);
    png_write_info(writer.png, writer.info);
    for (size_t y = 0; y < raster.height; ++y)
    {
        png_write_row(writer.png, raster.Row(y));
    }
    png_write_end(writer.png, nullptr);
}

} // namespace

const Codec kPngCodec = {
    .container = GUID_ContainerFormatPng,
    .recognise = Recognise,
    .describe = Describe,
    .decode = Decode,
    .append = Append,
    .takesAlpha = true,
    .takesManyFrames = false,
};

} // namespace Platform::Imaging
