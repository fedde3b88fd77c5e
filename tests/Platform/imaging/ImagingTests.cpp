/*
 * Decodes sample pictures and pictures built byte by byte, checks the pixels, resolution and
 * status that come out, then drives a WIC encoder and a GDI+ bitmap through their states. The
 * decoding tests take their bytes from files, from Patched or from Bmp and give them to
 * DecodePicture. The resolution checks send the same bytes through GDI+ as well, so that both must
 * give one answer. The table of pictures serves two tests: one decodes each file whole, the other
 * decodes every shorter beginning of it.
 */
#include "host/CallHooks.h"
#include "imaging/Gdiplus.h"
#include "imaging/Wic.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Streams.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace std::string_literals;

namespace
{

constexpr int kJpegTolerance = 6;

// Stands before kPictures, whose entries keep views into this string: objects of one source file
// are initialised in the order of their definition.
const std::string kTwoFrames = std::string(kColorPixels) + " | " + std::string(kMonochromePixels);

const struct
{
    const char* file;
    GUID container;
    // A view that owns nothing, so the text behind it must live as long as the table.
    std::string_view pixels;
    const char* resolution;
} kPictures[] = {
    {"interlaced-48.png", GUID_ContainerFormatPng, kColorPixels, "200x100"},
    {"palette-transparent.png", GUID_ContainerFormatPng, kTransparentPixels, "96x96"},
    {"alpha.png", GUID_ContainerFormatPng, kTranslucentPixels, "200x100"},
    {"gray-1.png", GUID_ContainerFormatPng, kMonochromePixels, "96x96"},
    {"progressive.jpg", GUID_ContainerFormatJpeg, kColorPixels, "200x100"},
    {"gray.jpg", GUID_ContainerFormatJpeg, kMonochromePixels, "200x100"},
    {"exif.jpg", GUID_ContainerFormatJpeg, kMonochromePixels, "72x144"},
    {"cmyk.jpg", GUID_ContainerFormatJpeg, kColorPixels, "200x100"},
    {"interlaced.gif", GUID_ContainerFormatGif, kColorPixels, "96x96"},
    {"transparent.gif", GUID_ContainerFormatGif, kTransparentPixels, "96x96"},
    {"two-frames.gif", GUID_ContainerFormatGif, kTwoFrames, "96x96"},
    {"1.bmp", GUID_ContainerFormatBmp, kMonochromePixels, "200x100"},
    {"4.bmp", GUID_ContainerFormatBmp, kColorPixels, "200x100"},
    {"runs-8.bmp", GUID_ContainerFormatBmp, kColorPixels, "200x100"},
    {"16.bmp", GUID_ContainerFormatBmp, kColorPixels, "200x100"},
    {"24.bmp", GUID_ContainerFormatBmp, kColorPixels, "200x100"},
    {"alpha-32.bmp", GUID_ContainerFormatBmp, kTranslucentPixels, "200x100"},
    {"core.bmp", GUID_ContainerFormatBmp, kColorPixels, "96x96"},
    {"lzw-big-endian.tif", GUID_ContainerFormatTiff, kColorPixels, "200x100"},
    {"alpha.tif", GUID_ContainerFormatTiff, kTranslucentPixels, "200x100"},
    {"fax.tif", GUID_ContainerFormatTiff, kMonochromePixels, "200x100"},
    {"two-frames.tif", GUID_ContainerFormatTiff, kTwoFrames, "200x100"},
};

// Writes each field as four bytes, the lowest first: 0x001F7C00 becomes 00 7C 1F 00, and -2
// becomes FE FF FF FF.
std::string LittleEndian(std::initializer_list<int> fields)
{
    std::string bytes;
    for (const int field : fields)
    {
        bytes += {char(field), char(field >> 8), char(field >> 16), char(field >> 24)};
    }
    return bytes;
}

// Puts a file header of 14 bytes and an information header of 40 before the palette and the data.
// Width, height and depth go in unchecked, so a test can claim a size that its data does not fill.
// The caller pads each row to four bytes.
std::string Bmp(int width, int height, int depth, int compression, const std::string& palette, const std::string& data)
{
    // Three palette colours take 12 bytes, so their pixels begin at 54 + 12 = 66.
    const int offset = 54 + int(palette.size());
    // The number of planes and the depth are 16-bit fields that share one int: a depth of 24 gives
    // 0x00180001, stored as 01 00 18 00.
    return "BM" + LittleEndian({offset + int(data.size()), 0, offset}) +
           LittleEndian({40, width, height, 1 | depth << 16, compression, int(data.size()), 0, 0}) +
           LittleEndian({int(palette.size() / 4), 0}) + palette + data;
}

// Overwrites as many bytes as it is given, so the offsets behind them stay valid. A patch that
// holds a NUL needs the s suffix, since a plain literal would end at the NUL and patch less, or
// nothing.
std::string Patched(const char* file, size_t offset, const std::string& bytes)
{
    return ReadFile(PicturePath(file)).replace(offset, bytes.size(), bytes);
}

// What GDI+ answers for the first frame, in the form of DecodedPicture::resolution.
std::string MeasuredResolution(const std::string& bytes)
{
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // An ASSERT would not compile here, as it returns no value from a function that must return
    // one.
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    const Gdiplus::Bitmap bitmap(MakeStream(bytes));
    // The resolution is read after this call, so the helper relies on the bitmap keeping what it
    // found when it was constructed.
    Gdiplus::GdiplusShutdown(token);
    return (std::ostringstream() << bitmap.GetHorizontalResolution() << 'x' << bitmap.GetVerticalResolution()).str();
}

} // namespace

TEST(Decoding, EveryFormatGivesItsPixelsAndResolution)
{
    for (const auto& expected : kPictures)
    {
        SCOPED_TRACE(expected.file);
        // JPEG compression is lossy; the pixels of the other formats must match exactly.
        const int tolerance = expected.container == GUID_ContainerFormatJpeg ? kJpegTolerance : 0;
        const std::string bytes = ReadFile(PicturePath(expected.file));
        const DecodedPicture picture = DecodePicture(bytes, tolerance);
        EXPECT_EQ(picture.status, S_OK);
        EXPECT_EQ(picture.container, expected.container);
        EXPECT_EQ(picture.pixels, expected.pixels);
        EXPECT_EQ(picture.resolution, expected.resolution);
        EXPECT_EQ(MeasuredResolution(bytes), expected.resolution);
    }
}

// Windows takes 96 dots per inch for a picture that names none, or none that it can use, and so do WIC and GDI+ here.
TEST(Decoding, APictureThatNamesNoResolutionHas96DotsPerInch)
{
    const std::string png = ReadFile(PicturePath("palette-transparent.png"));
    // 7874 and 3937 pixels per metre are 199.9996 and 99.9998 per inch, so 200x100 comes out only
    // after rounding. The JPEG and the TIFF hold 200 and 100, which read per centimetre give 200 *
    // 2.54 = 508 and 100 * 2.54 = 254. Offset 38 of a BMP holds its pixels per metre, and
    // 100,000,000 of them would be 2,540,000 per inch.
    const std::pair<std::string, const char*> cases[] = {
        {WithPngResolution(png, 7874, 3937, 1), "200x100"},
        {WithPngResolution(png, 7874, 3937, 0), "96x96"}, // the unit is "unknown": only the aspect is named
        {WithPngResolution(png, 0, 3937, 1), "96x96"},
        {Patched("progressive.jpg", 13, "\2"), "508x254"}, // dots per centimetre
        {Patched("progressive.jpg", 13, "\0"s), "96x96"},  // an aspect only
        {Patched("progressive.jpg", 13, "\1\0\0\0\0"s), "96x96"},
        {Bmp(1, 1, 24, 0, "", LittleEndian({0})), "96x96"},
        {Patched("24.bmp", 38, LittleEndian({100'000'000, 100'000'000})), "96x96"},
        {Patched("lzw-big-endian.tif", 216, "\0\3"s), "508x254"}, // centimetres
        {Patched("lzw-big-endian.tif", 216, "\0\1"s), "96x96"},   // no unit
        {ReadFile(PicturePath("two-frames.gif")), "96x96"},
    };
    for (const auto& [bytes, resolution] : cases)
    {
        SCOPED_TRACE(resolution);
        EXPECT_EQ(DecodePicture(bytes, kJpegTolerance).resolution, resolution);
        EXPECT_EQ(MeasuredResolution(bytes), resolution);
    }
}

TEST(Decoding, BitmapsInTheRarerLayouts)
{
    // Stored as blue, green, red and a spare byte, so index 0 is red, 1 green and 2 blue.
    const std::string palette = LittleEndian({0xFF0000, 0x00FF00, 0x0000FF});
    // Rows are stored from the bottom up unless the height is negative. In the last case the run
    // of nine fills the bottom row with RGRG and its other five pixels are dropped; the jump then
    // skips one pixel of the top row, which stays K, and the literal indices 2, 1 and 0 give BGR.
    const std::pair<std::string, const char*> cases[] = {
        {Bmp(1, -2, 24, 0, "", LittleEndian({0xFF0000, 0x0000FF})), "R B"}, // top-down
        {Bmp(2, 1, 16, 0, "", LittleEndian({0x001F7C00})), "RB"},           // five bits a sample
        {Bmp(1, 1, 32, 0, "", LittleEndian({0x0000FF00})), "G"},            // the fourth byte is no alpha
        {Bmp(3, 1, 8, 0, palette, "\2\1\7\0"s), "BGK"},                     // an index beyond the palette
        // A run that is too long, the end of the row, a jump and literal pixels.
        {Bmp(4, 2, 4, 2, palette, "\x09\x01\0\0\0\2\1\0\0\3\x21\0\0\1"s), "KBGR RGRG"},
    };
    for (const auto& [bytes, pixels] : cases)
    {
        EXPECT_EQ(DecodePicture(bytes).pixels, pixels);
    }
}

TEST(Decoding, APictureCutShortIsRefusedOrWhole)
{
    for (const auto& expected : kPictures)
    {
        const std::string bytes = ReadFile(PicturePath(expected.file));
        for (size_t size = 0; size < bytes.size(); ++size)
        {
            const DecodedPicture picture = DecodePicture(bytes.substr(0, size), kJpegTolerance);
            // A cut may cost only bytes behind the pixels, or a later frame: two-frames.gif may
            // give its first frame alone, which is a beginning of the expected text. The least
            // length keeps a part of a frame, or no pixels at all, from passing as such a
            // beginning.
            const bool isWhole =
                picture.pixels.size() >= kColorPixels.size() && expected.pixels.starts_with(picture.pixels);
            EXPECT_TRUE(FAILED(picture.status) || isWhole) << expected.file << " cut to " << size;
        }
    }
}

TEST(Decoding, WhatCannotBeDecodedSaysWhy)
{
    // The sizes fail for different reasons: 100000 * 100000 pixels exceed 32 bits, INT32_MIN has
    // no positive counterpart in an int, and the first GIF claims a frame of 65535 by 65535. 8000
    // by 8000 is no such error, but four bytes cannot fill it, hence BADIMAGE.
    const std::pair<std::string, HRESULT> cases[] = {
        {"This is not a picture.", WINCODEC_ERR_COMPONENTNOTFOUND},
        {Bmp(100000, 100000, 8, 1, "", "\0\1"s), WINCODEC_ERR_IMAGESIZEOUTOFRANGE},
        {Bmp(-1, INT32_MIN, 24, 0, "", ""), WINCODEC_ERR_IMAGESIZEOUTOFRANGE},
        {Bmp(0, 1, 24, 0, "", ""), WINCODEC_ERR_IMAGESIZEOUTOFRANGE},
        {Bmp(8000, 8000, 24, 0, "", "data"), WINCODEC_ERR_BADIMAGE},
        {Bmp(1, 1, 7, 0, "", "data"), WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT},
        {"GIF89a\1\0\1\0\0\0\0,\0\0\0\0\xFF\xFF\xFF\xFF\0\2\0;"s, WINCODEC_ERR_IMAGESIZEOUTOFRANGE},
        {"GIF89a\1\0\1\0\0\0\0;"s, WINCODEC_ERR_FRAMEMISSING},
        {Patched("alpha.png", 70, "damage"), WINCODEC_ERR_BADIMAGE},
    };
    for (const auto& [bytes, status] : cases)
    {
        EXPECT_EQ(DecodePicture(bytes).status, status) << testing::PrintToString(bytes);
    }
}

TEST(Encoding, CallsOutOfOrderAreRefused)
{
    CComPtr<IWICImagingFactory> factory;
    CComPtr<IWICBitmapEncoder> encoder;
    CComPtr<IWICBitmapFrameEncode> frame;
    const CComPtr<IStream> stream = MakeStream();
    ASSERT_EQ(factory.CoCreateInstance(CLSID_WICImagingFactory2), S_OK);
    ASSERT_EQ(factory->CreateEncoder(GUID_ContainerFormatTiff, nullptr, &encoder), S_OK);

    // Refused because the encoder has no stream yet; the same call succeeds once Initialize has
    // run.
    EXPECT_EQ(encoder->CreateNewFrame(&frame, nullptr), WINCODEC_ERR_WRONGSTATE);
    ASSERT_EQ(encoder->Initialize(stream, WICBitmapEncoderNoCache), S_OK);
    // This refusal must leave the encoder usable, as the frame is created after it.
    EXPECT_EQ(encoder->Commit(), WINCODEC_ERR_FRAMEMISSING);
    ASSERT_EQ(encoder->CreateNewFrame(&frame, nullptr), S_OK);
    EXPECT_EQ(frame->SetSize(1, 1), WINCODEC_ERR_WRONGSTATE);
    ASSERT_EQ(frame->Initialize(nullptr), S_OK);
    EXPECT_EQ(frame->SetSize(100000, 100000), WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
    // The refused size does not count as set, so the frame cannot be committed, and without a
    // committed frame neither can the encoder.
    EXPECT_EQ(frame->Commit(), WINCODEC_ERR_WRONGSTATE);
    EXPECT_EQ(encoder->Commit(), WINCODEC_ERR_WRONGSTATE);
    // Initialize must not write a header ahead of time, or the stream would hold bytes of a
    // picture that never came about.
    EXPECT_EQ(ReadStream(stream), "");
}

TEST(Gdiplus, ABitmapIsMeasuredOnlyBetweenStartupAndShutdown)
{
    const std::wstring path = PicturePath("24.bmp").wstring();
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);

    const Gdiplus::Bitmap bitmap(path.c_str());
    EXPECT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(bitmap.GetWidth(), 3U);
    EXPECT_EQ(bitmap.GetHeight(), 5U);
    EXPECT_EQ(bitmap.GetHorizontalResolution(), 200);
    EXPECT_EQ(bitmap.GetVerticalResolution(), 100);
    EXPECT_EQ(Gdiplus::Bitmap(MakeStream("text")).GetLastStatus(), Gdiplus::InvalidParameter);
    EXPECT_EQ(Gdiplus::Bitmap(L"/no/such/picture").GetLastStatus(), Gdiplus::FileNotFound);
    {
        // No fault of the picture.
        const PlatformHost::ScopedCallFailure noDescriptor("SHCreateStreamOnFileW",
                                                           HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES));
        // The same path opened above, so the status stems from the failed call alone and must
        // differ from that of a bad or a missing picture.
        EXPECT_EQ(Gdiplus::Bitmap(path.c_str()).GetLastStatus(), Gdiplus::Win32Error);
    }

    Gdiplus::GdiplusShutdown(token);
    // The injected failure ended with its block, so only the shutdown can be the cause here.
    EXPECT_EQ(Gdiplus::Bitmap(path.c_str()).GetLastStatus(), Gdiplus::GdiplusNotInitialized);
}
