// Any bytes as a picture. Whatever converts must give a picture with the same pixels.

#include "annotations/WICHelper.h"
#include "kernel/Unicode.h"
#include "support/Pictures.h"
#include "support/Streams.h"

#include <cstdlib>

namespace
{

// Large pictures are legal, but would take all the fuzzer's time.
bool IsSmallPicture(std::string_view bytes)
{
    // Counts the pixels of all frames together, since a file with many modest frames costs as much
    // time as one with a huge frame. 256 by 256 still passes, 256 by 257 does not.
    constexpr size_t kMaxPixels = 1 << 16;

    CComPtr<IWICImagingFactory> factory;
    CComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory.CoCreateInstance(CLSID_WICImagingFactory2)) ||
        FAILED(factory->CreateDecoderFromStream(MakeStream(bytes), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)))
    {
        return false;
    }

    size_t pixels = 0;
    CComPtr<IWICBitmapFrameDecode> frame;
    // There is no frame count to rely on here: the first index that the decoder refuses ends the
    // loop.
    for (UINT index = 0, width = 0, height = 0; SUCCEEDED(decoder->GetFrame(index, &frame)); ++index)
    {
        frame->GetSize(&width, &height);
        // Widened before multiplying, as 65536 by 65536 would wrap to 0 in 32 bits and pass as
        // small.
        pixels += size_t{width} * height;
    }
    return pixels <= kMaxPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, size_t size)
{
    WICHelper picture(data, UINT32(size));
    const std::string_view bytes = Platform::AsText({data, size});
    if (!picture.IsInitialized() || !IsSmallPicture(bytes))
    {
        return 0;
    }

    // JPEG loses detail, so this conversion is run for its own sake and its pixels are not
    // compared.
    picture.ConvertImage(GUID_ContainerFormatJpeg);
    const std::string pixels = DecodePicture(bytes).pixels;
    for (const GUID& lossless : {GUID_ContainerFormatPng, GUID_ContainerFormatBmp, GUID_ContainerFormatTiff})
    {
        IStream* converted = nullptr;
        // A refused conversion is acceptable. Different pixels after one that succeeded are not.
        if (picture.ConvertImage(lossless) && picture.GetTargetStream(&converted) &&
            DecodePicture(ReadStream(converted)).pixels != pixels)
        {
            std::abort();
        }
    }
    return 0;
}
