/*
 * Checks picture conversion by decoding the target stream separately and comparing it with the
 * source file. A helper decodes its input once and can then convert it repeatedly, with a stream
 * that belongs to the latest conversion. Failures come back as false, with the code held for
 * GetLastError.
 */
#include "annotations/WICHelper.h"
#include "host/CallHooks.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Streams.h"

#include <gtest/gtest.h>

namespace
{

// Having no stream is not an error: the call still succeeds and gives null, which the tests of
// failed conversions look for.
IStream* TargetOf(WICHelper& helper)
{
    IStream* stream = nullptr;
    EXPECT_TRUE(helper.GetTargetStream(&stream));
    return stream;
}

} // namespace

TEST(WICHelper, ConversionKeepsPixelsFramesAndResolution)
{
    const std::pair<const char*, std::vector<GUID>> cases[] = {
        {"24.bmp", {GUID_ContainerFormatPng, GUID_ContainerFormatBmp, GUID_ContainerFormatTiff}},
        {"fax.tif",
         {GUID_ContainerFormatPng, GUID_ContainerFormatBmp, GUID_ContainerFormatTiff, GUID_ContainerFormatJpeg}},
        {"alpha.png", {GUID_ContainerFormatPng, GUID_ContainerFormatBmp, GUID_ContainerFormatTiff}},
        {"transparent.gif", {GUID_ContainerFormatPng}},
        {"two-frames.gif", {GUID_ContainerFormatTiff}},
    };
    for (const auto& [file, targets] : cases)
    {
        SCOPED_TRACE(file);
        const DecodedPicture source = DecodePicture(ReadFile(PicturePath(file)));
        WICHelper helper(PicturePath(file).wstring());
        EXPECT_EQ(helper.GetDecoderContainerFormatGUID(), source.container);
        for (const GUID& target : targets)
        {
            ASSERT_TRUE(helper.ConvertImage(target));
            // JPEG changes pixel values slightly; the other targets must match exactly.
            const int tolerance = target == GUID_ContainerFormatJpeg ? 24 : 0;
            const DecodedPicture converted = DecodePicture(ReadStream(TargetOf(helper)), tolerance);
            EXPECT_EQ(converted.container, target);
            EXPECT_EQ(converted.pixels, source.pixels);
            EXPECT_EQ(converted.resolution, source.resolution);
        }
    }
}

TEST(WICHelper, AFailedConversionLeavesItsCodeAndNoStream)
{
    // PNG holds one frame, JPEG has no transparency, and no GIF encoder is found here.
    const std::tuple<const char*, GUID, HRESULT> cases[] = {
        {"two-frames.tif", GUID_ContainerFormatPng, WINCODEC_ERR_UNSUPPORTEDOPERATION},
        {"alpha.png", GUID_ContainerFormatJpeg, WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT},
        {"24.bmp", GUID_ContainerFormatGif, WINCODEC_ERR_COMPONENTNOTFOUND},
    };
    for (const auto& [file, target, code] : cases)
    {
        WICHelper helper(PicturePath(file).wstring());
        // A stream from a good conversion exists first, so the null below shows that a failure
        // discards it.
        ASSERT_TRUE(helper.ConvertImage(GUID_ContainerFormatTiff));
        EXPECT_FALSE(helper.ConvertImage(target)) << file;
        EXPECT_EQ(helper.GetLastError(), code) << file;
        EXPECT_EQ(TargetOf(helper), nullptr) << file;
    }
}

TEST(WICHelper, AFailedCommitIsAFailedConversion)
{
    WICHelper helper(PicturePath("24.bmp").wstring());
    // Set once the picture is loaded, so the failing writes are those of the conversion.
    const PlatformHost::ScopedCallFailure full("IStream::Write", STG_E_MEDIUMFULL);
    EXPECT_FALSE(helper.ConvertImage(GUID_ContainerFormatPng));
    EXPECT_EQ(helper.GetLastError(), STG_E_MEDIUMFULL);
    EXPECT_EQ(TargetOf(helper), nullptr);
}

TEST(WICHelper, InitialisationIsTriedUntilItSucceedsAndNeverAfter)
{
    const BYTE text[] = "not a picture";
    const std::string bitmap = ReadFile(PicturePath("24.bmp"));

    // The constructor doesn't throw on bad data; it leaves the helper uninitialized, and
    // InitializeData may then be called until it succeeds.
    WICHelper helper(text, sizeof text);
    EXPECT_FALSE(helper.IsInitialized());
    EXPECT_FALSE(helper.ConvertImage(GUID_ContainerFormatPng));
    EXPECT_EQ(helper.GetLastError(), WINCODEC_ERR_COMPONENTNOTFOUND);
    EXPECT_FALSE(helper.InitializeData(nullptr, 1));
    EXPECT_EQ(helper.GetLastError(), E_POINTER);

    EXPECT_TRUE(helper.InitializeData(reinterpret_cast<const BYTE*>(bitmap.data()), UINT32(bitmap.size())));
    EXPECT_EQ(helper.GetLastError(), S_OK);
    // Once initialized, the helper ignores new data and still reports success, so the container
    // stays BMP.
    EXPECT_TRUE(helper.InitializeData(text, sizeof text));
    EXPECT_EQ(helper.GetDecoderContainerFormatGUID(), GUID_ContainerFormatBmp);
    // The picture is loaded but not yet converted, so there is no stream.
    EXPECT_EQ(TargetOf(helper), nullptr);
    EXPECT_FALSE(helper.GetTargetStream(nullptr));
    EXPECT_EQ(helper.GetLastError(), E_POINTER);

    EXPECT_EQ(WICHelper(L"/no/such/picture").GetLastError(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}
