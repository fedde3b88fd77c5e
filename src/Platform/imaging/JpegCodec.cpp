/*
 * Reads and writes JPEG files in memory with libjpeg. A Reader parses the headers as it is made;
 * from them it describes the frame, and it can then go on to unpack the rows. Writing compresses a
 * raster row by row through a Destination that enlarges the caller's vector. Errors leave libjpeg
 * as exceptions, and the Session destructor then releases the library's state.
 */
#include "imaging/Codec.h"
#include "imaging/Exif.h"

#include <cmath>
#include <cstdio>

#define XMD_H // keeps libjpeg from declaring an INT32 of its own
#include <jpeglib.h>

#include <jerror.h>

namespace Platform::Imaging
{
namespace
{

constexpr std::string_view kSignature = "\xFF\xD8\xFF";
constexpr std::string_view kEndOfImage = "\xFF\xD9";
constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kWholeSegment = 0xFFFF;
constexpr int kQuality = 90;
constexpr int kMaxScans = 256; // each scan of a progressive file costs a pass over the whole picture
constexpr UINT8 kDotsPerInch = 1;
constexpr UINT8 kDotsPerCentimetre = 2;
constexpr size_t kInkCount = 4;

// Thrown through libjpeg, which expects its error handler not to return.
[[noreturn]] void ThrowError(j_common_ptr state)
{
    Fail(state->err->msg_code == JERR_OUT_OF_MEMORY ? E_OUTOFMEMORY : WINCODEC_ERR_BADIMAGE);
}

// libjpeg only warns when the data runs out, and fills the rest with grey.
void ThrowOnMissingData(j_common_ptr state, int level)
{
    const int code = state->err->msg_code;
    // Negative levels are warnings and the others only trace messages. Warnings that do not mean
    // missing data are let through.
    Require(level >= 0 || (code != JWRN_JPEG_EOF && code != JWRN_HIT_MARKER));
}

void LimitScans(j_common_ptr state)
{
    // The cast holds because only Reader installs this monitor, and its state is a decompressor.
    Require(reinterpret_cast<j_decompress_ptr>(state)->input_scan_number <= kMaxScans);
}

// Owns libjpeg's state for one reading or one writing.
template <typename State>
struct Session
{
    Session()
    {
        // The handlers must be in place before the state is created, since creating it can already
        // fail.
        state.err = jpeg_std_error(&errors);
        errors.error_exit = ThrowError;
        errors.emit_message = ThrowOnMissingData;
    }
    // state points at errors, so a copy would still use the original's handlers.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Also works when creation failed early: state starts zeroed, and jpeg_destroy does nothing
    // without a memory manager.
    ~Session() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&state)); }

    State state{};
    jpeg_error_mgr errors{};
};

class Reader : Session<jpeg_decompress_struct>
{
public:
    explicit Reader(File file)
    {
        // Clears nearly all of the state except err, so the progress monitor and the source are
        // set afterwards.
        jpeg_create_decompress(&state);
        m_progress.progress_monitor = LimitScans;
        state.progress = &m_progress;
        jpeg_mem_src(&state, file.data(), file.size());
        // Has to come before jpeg_read_header, which drops markers that nobody asked to keep.
        jpeg_save_markers(&state, kExifMarker, kWholeSegment);
        jpeg_read_header(&state, TRUE);
    }

    // What follows the headers: the end marker of an embedded thumbnail is not in it.
    File Unread() const { return {state.src->next_input_byte, state.src->bytes_in_buffer}; }

    Frame Describe() const
    {
        // CMYK pictures count as Rgb too, because Decode converts their inks.
        const PixelFormat format = state.out_color_space == JCS_GRAYSCALE ? PixelFormat::Gray : PixelFormat::Rgb;
        Frame frame = {state.image_width, state.image_height, format, Dpi(state.X_density), Dpi(state.Y_density)};
        // Comes after the density of the file header, so a usable Exif resolution replaces it.
        if (const jpeg_marker_struct* exif = state.marker_list)
        {
            ApplyExifResolution({exif->data, exif->data_length}, frame);
        }
        return frame;
    }

    Raster Decode()
    {
        Raster raster(Describe());
        Require(state.out_color_space != JCS_UNKNOWN, WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
        jpeg_start_decompress(&state);

        // CMYK rows have four samples a pixel and would overrun the raster's rows of three, so
        // they go through this buffer. For other pictures it stays empty, libjpeg writes straight
        // into the raster, and ConvertInks does nothing.
        std::vector<BYTE> inks(state.out_color_space == JCS_CMYK ? raster.width * kInkCount : 0);
        for (size_t y = 0; y < raster.height; ++y)
        {
            JSAMPROW row = inks.empty() ? raster.Row(y) : inks.data();
            jpeg_read_scanlines(&state, &row, 1);
            ConvertInks(inks, raster.Row(y));
        }
        return raster;
    }

private:
    // 40 dots per centimetre give 101.6. Without a real unit the two densities only state an
    // aspect ratio, so the answer is 0.
    double Dpi(UINT16 density) const
    {
        if (state.density_unit == kDotsPerCentimetre)
        {
            return density * kCentimetresPerInch;
        }
        return state.density_unit == kDotsPerInch ? density : 0;
    }

    // Files with the Adobe marker store their inks inverted.
    void ConvertInks(const std::vector<BYTE>& inks, BYTE* rgb) const
    {
        // Gives the light that an ink lets through, from 0 to 255. With the Adobe marker, cyan 200
        // and black 128 make red 200 * 128 / 255 = 100.
        const auto light = [this](BYTE ink) { return state.saw_Adobe_marker ? ink : MAXJSAMPLE - ink; };
        for (size_t pixel = 0; pixel < inks.size(); pixel += kInkCount)
        {
            const size_t black = pixel + kInkCount - 1;
            for (size_t ink = pixel; ink < black; ++ink)
            {
                *rgb++ = static_cast<BYTE>(light(inks[ink]) * light(inks[black]) / MAXJSAMPLE);
            }
        }
    }

    jpeg_progress_mgr m_progress{};
};

// Lets libjpeg write straight into a vector.
class Destination : public jpeg_destination_mgr
{
public:
    explicit Destination(std::vector<BYTE>& file) : jpeg_destination_mgr{}, m_file(file)
    {
        init_destination = [](j_compress_ptr state) { Grow(state); };
        empty_output_buffer = Grow;
        term_destination = [](j_compress_ptr state) {
            // Cuts off the unused end of the last block: with 60000 of 65536 bytes free, 5536
            // stay.
            Destination& self = Of(state);
            self.m_file.resize(self.m_file.size() - self.free_in_buffer);
        };
    }

private:
    static constexpr size_t kBlockSize = 0x10000;

    static Destination& Of(j_compress_ptr state) { return *static_cast<Destination*>(state->dest); }

    static boolean Grow(j_compress_ptr state)
    {
        // Called at the start and whenever a block is full, so all bytes present are in use and
        // the new block begins behind them. Resizing may move the vector, so the output pointer is
        // taken afresh.
        Destination& self = Of(state);
        const size_t used = self.m_file.size();
        self.m_file.resize(used + kBlockSize);
        self.next_output_byte = &self.m_file[used];
        self.free_in_buffer = kBlockSize;
        return TRUE;
    }

    std::vector<BYTE>& m_file;
};

bool Recognise(File file)
{
    return AsText(file).starts_with(kSignature);
}

std::vector<Frame> Describe(File file)
{
    const Reader reader(file);
    // Reading the headers does not show whether the picture data is complete, so the end marker is
    // looked for. Bytes after it do no harm.
    Require(AsText(reader.Unread()).rfind(kEndOfImage) != std::string_view::npos);
    return {reader.Describe()};
}

Raster Decode(File file, size_t)
{
    return Reader(file).Decode();
}

void Append(std::vector<BYTE>& file, const Raster& raster)
{
    // Tested here so that the caller gets the size error; libjpeg's own refusal would become
    // WINCODEC_ERR_BADIMAGE.
    Require(raster.width <= JPEG_MAX_DIMENSION && raster.height <= JPEG_MAX_DIMENSION,
            WINCODEC_ERR_IMAGESIZEOUTOFRANGE);

    Destination destination(file);
    Session<jpeg_compress_struct> writer;
    jpeg_compress_struct& state = writer.state;
    jpeg_create_compress(&state);
    state.dest = &destination;
    state.image_width = raster.width;
    state.image_height = raster.height;
    // Must agree with the colour space below, so the raster has to be Gray or Rgb.
    state.input_components = static_cast<int>(raster.PixelSize());
    state.in_color_space = raster.format == PixelFormat::Gray ? JCS_GRAYSCALE : JCS_RGB;
    // Needs the input colour space and resets quality and density, hence its place between them.
    jpeg_set_defaults(&state);
    jpeg_set_quality(&state, kQuality, TRUE);
    state.density_unit = kDotsPerInch;
    // The field holds whole numbers of 16 bits, so 72.4 is written as 72; kMaxDpi is the largest
    // that fits.
    state.X_density = static_cast<UINT16>(std::lround(raster.dpiX));
    state.Y_density = static_cast<UINT16>(std::lround(raster.dpiY));

    jpeg_start_compress(&state, TRUE);
    for (size_t y = 0; y < raster.height; ++y)
    {
        JSAMPROW row = const_cast<BYTE*>(raster.Row(y));
        jpeg_write_scanlines(&state, &row, 1);
    }
    // Flushes the data and runs term_destination; until then the vector ends in unused bytes.
    jpeg_finish_compress(&state);
}

} // namespace

const Codec kJpegCodec = {
    .container = GUID_ContainerFormatJpeg,
    .recognise = Recognise,
    .describe = Describe,
    .decode = Decode,
    .append = Append,
    .takesAlpha = false,
    .takesManyFrames = false,
};

} // namespace Platform::Imaging
