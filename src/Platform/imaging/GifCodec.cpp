/*
 * Reads GIF files from memory through giflib and offers no writing. Reader moves through the
 * records in file order: NextFrame takes in the extensions before an image and stops at its
 * header, and the image data must then be consumed before the next call. Listing the frames skips
 * all image data, while decoding skips up to the requested frame and unpacks that one. Both begin
 * with a new Reader, so nothing is kept between calls.
 */
#include "imaging/Codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace Platform::Imaging
{
namespace
{

struct Pass
{
    size_t firstRow;
    size_t step;
};

constexpr Pass kSequentialPasses[] = {{0, 1}};
// Interlaced rows arrive in four passes. With a height of 10 they are 0 and 8, then 4, then 2 and
// 6, then 1, 3, 5, 7 and 9.
constexpr Pass kInterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

// Walks the frames of a file. A frame is the rectangle that the file stores, not the animation's state at that time.
class Reader
{
public:
    // DGifOpen already reads the header through ReadBytes, so m_unread must be declared before
    // m_gif.
    explicit Reader(File file) : m_unread(file), m_gif(DGifOpen(&m_unread, ReadBytes, nullptr))
    {
        Require(m_gif != nullptr, WINCODEC_ERR_BADHEADER);
    }
    // giflib holds the address of m_unread, which a copy would not carry over.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // False at the end of the file. Skip or Decode follows every frame.
    bool NextFrame()
    {
        // Transparency applies to the next image only and must not leak from the frame before.
        m_transparentIndex = NO_TRANSPARENT_COLOR;
        GifRecordType record = NextRecord();
        for (; record == EXTENSION_RECORD_TYPE; record = NextRecord())
        {
            ReadExtension();
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
        {
            return false;
        }

        Require(DGifGetImageHeader(m_gif.get()) == GIF_OK);
        return true;
    }

    Frame Describe() const
    {
        return {static_cast<UINT>(m_gif->Image.Width), static_cast<UINT>(m_gif->Image.Height),
                m_transparentIndex == NO_TRANSPARENT_COLOR ? PixelFormat::Rgb : PixelFormat::Rgba};
    }

    // Passes over the compressed blocks without unpacking them. giflib gives a null block after
    // the last one, and data that is cut short fails here.
    void Skip()
    {
        GifByteType* block = nullptr;
        do
        {
            Require(DGifGetCodeNext(m_gif.get(), &block) == GIF_OK);
        } while (block != nullptr);
    }

    Raster Decode()
    {
        Raster raster(Describe());
        std::vector<GifPixelType> indices(raster.width);
        for (const Pass& pass : Passes())
        {
            for (size_t y = pass.firstRow; y < raster.height; y += pass.step)
            {
                Require(DGifGetLine(m_gif.get(), indices.data(), m_gif->Image.Width) == GIF_OK);
                PaintRow(indices, raster.Row(y), raster.PixelSize());
            }
        }
        return raster;
    }

private:
    struct Closer
    {
        void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
    };

    static int ReadBytes(GifFileType* gif, GifByteType* bytes, int wanted)
    {
        File& unread = *static_cast<File*>(gif->UserData);
        const size_t count = std::min(static_cast<size_t>(wanted), unread.size());
        // A count below the one wanted is how giflib learns that the data has run out.
        std::copy_n(unread.data(), count, bytes);
        unread = unread.subspan(count);
        return static_cast<int>(count);
    }

    GifRecordType NextRecord()
    {
        // Some writers leave the trailer out.
        GifRecordType record = TERMINATE_RECORD_TYPE;
        // With no bytes left giflib is not asked, as it would report an error; the terminating
        // record stands and ends the walk.
        Require(m_unread.empty() || DGifGetRecordType(m_gif.get(), &record) == GIF_OK);
        return record;
    }

    void ReadExtension()
    {
        int code = 0;
        GifByteType* block = nullptr; // its length, then its data
        Require(DGifGetExtension(m_gif.get(), &code, &block) == GIF_OK);

        GraphicsControlBlock control{};
        // An extension may have no data at all, which gives a null block. A control block of the
        // wrong length is ignored.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        {
            m_transparentIndex = control.TransparentColor;
        }
        // The remaining blocks have to be read, or the next record type would be taken from the
        // middle of them.
        while (block != nullptr)
        {
            Require(DGifGetExtensionNext(m_gif.get(), &block) == GIF_OK);
        }
    }

    std::span<const Pass> Passes() const
    {
        if (m_gif->Image.Interlace)
        {
            return kInterlacedPasses;
        }
        return kSequentialPasses;
    }

    void PaintRow(const std::vector<GifPixelType>& indices, BYTE* row, size_t pixelSize) const
    {
        // An image's own palette goes before the one shared by the file.
        const ColorMapObject* palette = m_gif->Image.ColorMap ? m_gif->Image.ColorMap : m_gif->SColorMap;
        Require(palette != nullptr);
        for (const GifPixelType index : indices)
        {
            // An index beyond the palette paints black instead of reading past the colours.
            const GifColorType color = index < palette->ColorCount ? palette->Colors[index] : GifColorType{};
            const BYTE rgba[] = {color.Red, color.Green, color.Blue, index == m_transparentIndex ? BYTE{0} : kOpaque};
            // With a pixel size of 3 the alpha byte is left out.
            row = std::copy_n(rgba, pixelSize, row);
        }
    }

    File m_unread;
    std::unique_ptr<GifFileType, Closer> m_gif;
    int m_transparentIndex = NO_TRANSPARENT_COLOR;
};

bool Recognise(File file)
{
    return AsText(file).starts_with(GIF87_STAMP) || AsText(file).starts_with(GIF89_STAMP);
}

std::vector<Frame> Describe(File file)
{
    std::vector<Frame> frames;
    for (Reader reader(file); reader.NextFrame(); reader.Skip())
    {
        // Tested before adding, so 1024 frames pass and one more throws.
        Require(frames.size() < kMaxFrames, WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
        frames.push_back(reader.Describe());
    }
    return frames;
}

Raster Decode(File file, size_t index)
{
    Reader reader(file);
    for (; reader.NextFrame(); reader.Skip())
    {
        // Compares before counting down: for index 2, two frames are skipped and the third is
        // decoded.
        if (index-- == 0)
        {
            return reader.Decode();
        }
    }
    Fail(WINCODEC_ERR_FRAMEMISSING);
}

} // namespace

const Codec kGifCodec = {
    .container = GUID_ContainerFormatGif,
    .recognise = Recognise,
    .describe = Describe,
    .decode = Decode,
    .append = nullptr,
    .takesAlpha = false,
    .takesManyFrames = false,
};

} // namespace Platform::Imaging
