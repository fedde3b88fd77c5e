/*
 * Reads Windows bitmaps, plain or run-length encoded, and writes uncompressed ones. Constructing a
 * Reader parses and checks the headers, which is all that describing a picture needs; decoding
 * then reads the palette and paints stored rows or runs into a raster. Pixels and palette entries
 * alike become colours through the channel masks, so the masks must be settled before either is
 * read. Writing builds the headers first and then appends the rows from the bottom up.
 */
#include "imaging/Codec.h"

#include "kernel/LittleEndian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <tuple>

namespace Platform::Imaging
{
namespace
{

constexpr std::string_view kSignature = "BM";
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kAlphaHeaderSize = 56; // the first that holds an alpha mask
constexpr DWORD kColorSpaceHeaderSize = 108;
constexpr WORD kPlanes = 1;
constexpr DWORD kSrgbColorSpace = 0x73524742;
constexpr DWORD kHeaderSizes[] = {kCoreHeaderSize, kInfoHeaderSize, 52, kAlphaHeaderSize, kColorSpaceHeaderSize, 124};
constexpr DWORD kDepths[] = {1, 4, 8, 16, 24, 32};

enum Compression : DWORD
{
    kUncompressed = 0,
    kRunLength8 = 1,
    kRunLength4 = 2,
    kBitFields = 3,
};

// What follows a run length of 0; any other value counts literal pixels.
enum Escape : DWORD
{
    kEndOfRow = 0,
    kEndOfBitmap = 1,
    kJump = 2,
};

using Rgba = std::array<BYTE, 4>;
using Masks = std::array<DWORD, 4>; // red, green, blue, alpha

// The place of alpha in both Rgba and Masks.
constexpr size_t kAlpha = 3;
constexpr Masks kMasks555 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks kMasks888 = {0xFF0000, 0xFF00, 0xFF, 0};
constexpr Masks kMasks8888 = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};

// A pixel or a palette entry: two to four bytes, blue first.
DWORD PackedColor(File bytes)
{
    // Goes from the last byte to the first, so 11 22 33 becomes 0x332211, in which the 888 masks
    // find blue as 0x11 and red as 0x33.
    return std::accumulate(bytes.rbegin(), bytes.rend(), DWORD{0},
                           [](DWORD high, BYTE low) { return high << CHAR_BIT | low; });
}

File Take(LittleEndianReader& reader, size_t count)
{
    const File bytes = reader.ReadBytes(count);
    // Checked at each call, so that a cut-off file fails before its bytes are used.
    Require(!reader.Overran());
    return bytes;
}

LittleEndianReader ReaderAt(File file, size_t offset)
{
    // An offset equal to the size is allowed and leaves nothing to read; a larger one would make
    // the subspan undefined.
    Require(offset <= file.size());
    return LittleEndianReader(file.subspan(offset));
}

size_t PaddedRowSize(size_t width, size_t depth)
{
    constexpr size_t kRowAlignmentBits = sizeof(DWORD) * CHAR_BIT;
    // Rows are filled up to whole DWORDs: 5 pixels of 24 bits are 120 bits, which round up to 4
    // DWORDs or 16 bytes.
    return (width * depth + kRowAlignmentBits - 1) / kRowAlignmentBits * sizeof(DWORD);
}

class Reader
{
public:
    explicit Reader(File file) : m_file(file)
    {
        // Starts at byte 10, the last field of the file header, and runs straight on into the
        // header whose size comes first.
        LittleEndianReader header = ReaderAt(file, kFileHeaderSize - sizeof(DWORD));
        m_pixelOffset = header.Read<DWORD>();
        m_headerSize = header.Read<DWORD>();
        Require(std::count(std::begin(kHeaderSizes), std::end(kHeaderSizes), m_headerSize) != 0,
                WINCODEC_ERR_BADHEADER);
        if (m_headerSize == kCoreHeaderSize)
        {
            ReadCoreHeader(header);
        }
        else
        {
            ReadInfoHeader(header);
        }

        Require(IsKnownEncoding(), WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
        // Needs the compression, depth and header size read above, and the reader still standing
        // just behind the 40 bytes of the info header.
        ReadMasks(header);
        // Only a mask makes alpha: 32-bit pixels without bit fields are read as Rgb and their
        // fourth byte is ignored.
        m_frame.format = m_masks[kAlpha] != 0 ? PixelFormat::Rgba : PixelFormat::Rgb;
        CheckFrameSize(m_frame);

        // The size of run-length data does not follow from the dimensions, so the header's own
        // figure is taken.
        const size_t pixelDataSize = IsRunLength() ? m_pixelDataSize : StoredRowSize() * m_frame.height;
        // One check covers all the header reads above, those of the masks included.
        Require(!header.Overran() && m_pixelOffset + pixelDataSize <= file.size());
    }

    const Frame& Describe() const { return m_frame; }

    Raster Decode()
    {
        ReadPalette();
        Raster raster(m_frame);
        if (IsRunLength())
        {
            DecodeRuns(raster);
        }
        else
        {
            DecodeRows(raster);
        }
        return raster;
    }

private:
    void ReadCoreHeader(LittleEndianReader& header)
    {
        // This header has no direction, compression, resolution or palette size. The members'
        // defaults stand: rows from the bottom up, uncompressed, a full palette.
        m_frame.width = header.Read<WORD>();
        m_frame.height = header.Read<WORD>();
        header.Read<WORD>(); // planes
        m_depth = header.Read<WORD>();
    }

    void ReadInfoHeader(LittleEndianReader& header)
    {
        m_frame.width = header.Read<DWORD>();
        // A negative height means that the top row is stored first: 0xFFFFFF9C is -100, so 100
        // rows from the top down. The wider type lets even the lowest LONG be negated.
        const long long height = static_cast<LONG>(header.Read<DWORD>());
        m_topDown = height < 0;
        m_frame.height = static_cast<UINT>(std::abs(height));
        header.Read<WORD>(); // planes
        m_depth = header.Read<WORD>();
        m_compression = header.Read<DWORD>();
        m_pixelDataSize = header.Read<DWORD>();
        m_frame.dpiX = DpiFromPixelsPerMetre(header.Read<DWORD>());
        m_frame.dpiY = DpiFromPixelsPerMetre(header.Read<DWORD>());
        m_paletteSize = header.Read<DWORD>();
        header.Read<DWORD>(); // important colours
    }

    // The masks follow the info header's fields, whether or not the header's size counts them.
    void ReadMasks(LittleEndianReader& header)
    {
        if (m_compression == kBitFields)
        {
            // Braces fix the order of these reads from left to right. Headers shorter than 56
            // bytes have no alpha mask, and reading one would take bytes that belong to what
            // follows.
            m_masks = {header.Read<DWORD>(), header.Read<DWORD>(), header.Read<DWORD>(),
                       m_headerSize >= kAlphaHeaderSize ? header.Read<DWORD>() : 0};
        }
        else
        {
            m_masks = m_depth == sizeof(WORD) * CHAR_BIT ? kMasks555 : kMasks888;
        }
    }

    void ReadPalette()
    {
        if (!HasPalette())
        {
            return;
        }

        const size_t fullSize = size_t{1} << m_depth;
        // The fourth byte of the longer entries lies outside the masks and has no effect.
        const size_t entrySize = m_headerSize == kCoreHeaderSize ? 3 : 4;
        LittleEndianReader entries = ReaderAt(m_file, kFileHeaderSize + m_headerSize);
        // A count of 0 stands for a full palette, 16 entries at 4 bits. A larger count is cut to
        // that, which keeps the index within the array; entries beyond a smaller count stay zero.
        for (size_t i = 0; i < (m_paletteSize == 0 ? fullSize : std::min(m_paletteSize, fullSize)); ++i)
        {
            m_palette[i] = Unmask(PackedColor(Take(entries, entrySize)));
        }
    }

    bool HasPalette() const { return m_depth <= CHAR_BIT; }
    bool IsRunLength() const { return m_compression == kRunLength8 || m_compression == kRunLength4; }
    size_t StoredRowSize() const { return PaddedRowSize(m_frame.width, m_depth); }

    bool IsKnownEncoding() const
    {
        // Comes first because later steps rely on it: a depth of 0 would be taken for a palette
        // and divide by zero in DecodeRuns.
        if (std::count(std::begin(kDepths), std::end(kDepths), m_depth) == 0)
        {
            return false;
        }
        if (IsRunLength())
        {
            return m_depth == (m_compression == kRunLength8 ? CHAR_BIT : CHAR_BIT / 2);
        }
        // Bit fields are refused together with a palette, so palette entries are always unmasked
        // with the 888 masks.
        return m_compression == kUncompressed || (m_compression == kBitFields && !HasPalette());
    }

    Rgba Unmask(DWORD value) const
    {
        Rgba color{};
        for (size_t channel = 0; channel < color.size(); ++channel)
        {
            // A channel without a mask stays 0; going on would divide by zero.
            if (const DWORD mask = m_masks[channel])
            {
                const int shift = std::countr_zero(mask);
                const size_t maximum = mask >> shift;
                // Stretches the sample to 0 to 255, rounded to nearest: 16 of 31 gives (4080 + 15)
                // / 31 = 132. The product is taken in size_t because a wide mask would overflow a
                // DWORD.
                color[channel] =
                    static_cast<BYTE>((((value & mask) >> shift) * size_t{UCHAR_MAX} + maximum / 2) / maximum);
            }
        }
        return color;
    }

    Rgba PixelAt(File stored, size_t x) const
    {
        const size_t bit = x * m_depth;
        if (!HasPalette())
        {
            return Unmask(PackedColor(stored.subspan(bit / CHAR_BIT, m_depth / CHAR_BIT)));
        }

        // The leftmost pixel lies in the highest bits. At 4 bits, pixel 0 is shifted by 4 and
        // pixel 1 by 0; at 1 bit, pixel 10 is in byte 1, shifted by 5. The mask keeps the index
        // below the full palette size.
        const size_t shift = CHAR_BIT - m_depth - bit % CHAR_BIT;
        return m_palette[(stored[bit / CHAR_BIT] >> shift) & ((1U << m_depth) - 1)];
    }

    // `y` counts the rows in the order in which they are stored. Runs may reach outside the picture.
    void Paint(Raster& raster, size_t x, size_t y, const Rgba& color) const
    {
        if (x < raster.width && y < raster.height)
        {
            // In a picture of 3 rows stored from the bottom up, stored row 0 is row 2 of the
            // raster.
            BYTE* row = raster.Row(m_topDown ? y : raster.height - 1 - y);
            // Copies as many samples as the raster holds, so an Rgb raster leaves the alpha
            // behind.
            std::copy_n(color.data(), raster.PixelSize(), row + x * raster.PixelSize());
        }
    }

    void DecodeRows(Raster& raster) const
    {
        LittleEndianReader rows = ReaderAt(m_file, m_pixelOffset);
        for (size_t y = 0; y < raster.height; ++y)
        {
            // Takes the padding along with the pixels, so that the next row starts where it
            // should.
            const File stored = Take(rows, StoredRowSize());
            for (size_t x = 0; x < raster.width; ++x)
            {
                Paint(raster, x, y, PixelAt(stored, x));
            }
        }
    }

    void DecodeRuns(Raster& raster) const
    {
        const size_t pixelsPerByte = CHAR_BIT / m_depth;
        LittleEndianReader runs = ReaderAt(m_file, m_pixelOffset);
        // Reaching the right edge does not start a new row; only an escape changes y. Pixels
        // beyond the edge are counted but not painted. Decoding ends at the last row or at the end
        // mark, and fails if the data end sooner.
        for (size_t x = 0, y = 0; y < raster.height;)
        {
            const size_t length = runs.Read<BYTE>();
            const File operand = Take(runs, 1);
            if (length > 0)
            {
                for (size_t i = 0; i < length; ++i)
                {
                    // The operand's pixels are repeated in turn: at 4 bits, a length of 3 with
                    // 0x12 paints 1, 2, 1. At 8 bits it is the same pixel each time.
                    Paint(raster, x++, y, PixelAt(operand, i % pixelsPerByte));
                }
                continue;
            }

            switch (const size_t escape = operand[0])
            {
            case kEndOfBitmap:
                return;
            case kEndOfRow:
                x = 0;
                ++y;
                break;
            case kJump:
                // Both distances are unsigned, so a jump goes only right and onward in stored
                // order. Nothing is painted on the way.
                x += runs.Read<BYTE>();
                y += runs.Read<BYTE>();
                break;
            default:
                const size_t size = (escape + pixelsPerByte - 1) / pixelsPerByte;
                // Literal pixels are filled up to an even number of bytes: 5 pixels at 4 bits need
                // 3 bytes and take 4. Without the filler the next run would be read one byte too
                // early.
                const File literal = Take(runs, size + size % sizeof(WORD));
                for (size_t i = 0; i < escape; ++i)
                {
                    Paint(raster, x++, y, PixelAt(literal, i));
                }
            }
        }
    }

    File m_file;
    Frame m_frame;
    size_t m_pixelOffset = 0;
    size_t m_pixelDataSize = 0;
    size_t m_paletteSize = 0;
    DWORD m_headerSize = 0;
    DWORD m_depth = 0;
    DWORD m_compression = kUncompressed;
    bool m_topDown = false;
    Masks m_masks{};
    std::array<Rgba, UCHAR_MAX + 1> m_palette{};
};

bool Recognise(File file)
{
    return AsText(file).starts_with(kSignature);
}

std::vector<Frame> Describe(File file)
{
    return {Reader(file).Describe()};
}

// The index is ignored, as Describe reports a single frame.
Raster Decode(File file, size_t)
{
    return Reader(file).Decode();
}

// Only the longer header can say that the fourth sample is alpha.
std::vector<BYTE> Headers(const Raster& raster, WORD depth)
{
    const bool hasAlpha = raster.format == PixelFormat::Rgba;
    const DWORD headerSize = hasAlpha ? kColorSpaceHeaderSize : kInfoHeaderSize;
    const DWORD pixelOffset = kFileHeaderSize + headerSize;
    const auto pixelDataSize = DWORD(PaddedRowSize(raster.width, depth) * raster.height);

    LittleEndianWriter writer;
    // Writes each field in the width of its own type, in the order given, so the arguments' types
    // make up the layout.
    const auto write = [&](auto... fields) { (writer.Write(fields), ...); };
    writer.WriteBytes(AsBytes(kSignature));
    write(pixelOffset + pixelDataSize, DWORD{0}, pixelOffset);
    // The height is written as a positive number, which announces the bottom-up order that Append
    // follows.
    write(headerSize, raster.width, raster.height, kPlanes, depth, DWORD{hasAlpha ? kBitFields : kUncompressed});
    write(pixelDataSize, PixelsPerMetreFromDpi(raster.dpiX), PixelsPerMetreFromDpi(raster.dpiY));
    write(DWORD{0}, DWORD{0}); // no palette
    if (hasAlpha)
    {
        std::apply(write, kMasks8888);
        write(kSrgbColorSpace);
    }

    std::vector<BYTE> headers = writer.Take();
    // Fills the rest of the longer header with zeros, up to byte 122 where the pixels start. The
    // shorter one is already complete at 54.
    headers.resize(pixelOffset);
    return headers;
}

void Append(std::vector<BYTE>& file, const Raster& raster)
{
    // Gray is widened to the size of Rgb, which spares the file a palette.
    const auto depth = WORD(std::max(raster.PixelSize(), size_t(PixelFormat::Rgb)) * CHAR_BIT);
    // A step of 0 makes all three samples below read the one gray value; a step of 1 turns red,
    // green, blue into blue, green, red.
    const size_t sampleStep = raster.format == PixelFormat::Gray ? 0 : 1;
    file = Headers(raster, depth);

    // Tests before it decrements, so the unsigned counter ends after row 0 and does not wrap round
    // within the loop.
    for (size_t y = raster.height; y-- > 0;)
    {
        const size_t rowEnd = file.size() + PaddedRowSize(raster.width, depth);
        for (size_t x = 0; x < raster.width; ++x)
        {
            const BYTE* pixel = raster.Row(y) + x * raster.PixelSize();
            file.insert(file.end(), {pixel[2 * sampleStep], pixel[sampleStep], pixel[0]});
            if (raster.format == PixelFormat::Rgba)
            {
                file.push_back(pixel[kAlpha]);
            }
        }
        // Pads the row with zeros: 5 Rgb pixels fill 15 bytes and the row ends at 16.
        file.resize(rowEnd);
    }
}

} // namespace

const Codec kBmpCodec = {
    .container = GUID_ContainerFormatBmp,
    .recognise = Recognise,
    .describe = Describe,
    .decode = Decode,
    .append = Append,
    .takesAlpha = true,
    .takesManyFrames = false,
};

} // namespace Platform::Imaging
