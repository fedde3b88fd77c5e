/*
 * Turns pictures into short texts that a test can compare, and puts a resolution into a PNG.
 * Decode walks the frames, DecodeFrame the pixels of each, and LetterOf names a pixel by its
 * color. Rows are parted by a space and frames by a bar, so two frames of two by two may read "RG
 * BW | KK KK". The first failing call ends the walk, and its HRESULT becomes the status beside
 * what was gathered so far.
 */
#include "support/Pictures.h"

#include "imaging/Wic.h"
#include "support/Streams.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

namespace
{

using Rgba = std::array<int, 4>;

constexpr std::pair<char, Rgba> kColors[] = {
    {'R', {255, 0, 0, 255}},     {'G', {0, 255, 0, 255}}, {'B', {0, 0, 255, 255}},
    {'W', {255, 255, 255, 255}}, {'K', {0, 0, 0, 255}},   {'h', {200, 100, 50, 128}},
};

// Gray is spread over three channels, and a pixel without alpha counts as opaque. Each channel,
// alpha included, may be off by the tolerance: with 5, {250, 3, 0, 255} is still R. The first
// match in the table wins.
char LetterOf(const BYTE* pixel, UINT size, int tolerance)
{
    const Rgba rgba = size == 1 ? Rgba{pixel[0], pixel[0], pixel[0], 255}
                                : Rgba{pixel[0], pixel[1], pixel[2], size == 4 ? pixel[3] : 255};
    const auto isNear = [&](int left, int right) { return std::abs(left - right) <= tolerance; };
    for (const auto& [letter, color] : kColors)
    {
        if (std::equal(color.begin(), color.end(), rgba.begin(), isNear))
        {
            return letter;
        }
    }
    // A fully transparent pixel that matched no color is a dot, whatever its other channels hold.
    return rgba[3] == 0 ? '.' : '?';
}

HRESULT DecodeFrame(IWICBitmapSource& frame, int tolerance, DecodedPicture& picture)
{
    UINT width = 0;
    UINT height = 0;
    double dpiX = 0;
    double dpiY = 0;
    GUID format{};
    RETURN_IF_FAILED(frame.GetSize(&width, &height));
    RETURN_IF_FAILED(frame.GetResolution(&dpiX, &dpiY));
    RETURN_IF_FAILED(frame.GetPixelFormat(&format));
    // Assigned and not appended, so the last frame's resolution remains.
    picture.resolution = (std::ostringstream() << dpiX << 'x' << dpiY).str();

    // Any format but these two is read as four bytes a pixel, in the order red, green, blue,
    // alpha.
    const UINT size = format == GUID_WICPixelFormat8bppGray ? 1 : format == GUID_WICPixelFormat24bppRGB ? 3 : 4;
    std::vector<BYTE> pixels(size_t{width} * height * size);
    RETURN_IF_FAILED(frame.CopyPixels(nullptr, width * size, UINT(pixels.size()), pixels.data()));
    for (size_t index = 0; index < size_t{width} * height; ++index)
    {
        // A space goes before the first pixel of each row but the first: with width 2, before
        // pixels 2 and 4.
        picture.pixels += index > 0 && index % width == 0 ? " " : "";
        picture.pixels += LetterOf(&pixels[index * size], size, tolerance);
    }
    return S_OK;
}

HRESULT Decode(std::string_view bytes, int tolerance, DecodedPicture& picture)
{
    CComPtr<IWICImagingFactory> factory;
    CComPtr<IWICBitmapDecoder> decoder;
    UINT count = 0;
    RETURN_IF_FAILED(factory.CoCreateInstance(CLSID_WICImagingFactory2));
    RETURN_IF_FAILED(
        factory->CreateDecoderFromStream(MakeStream(bytes), nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    RETURN_IF_FAILED(decoder->GetContainerFormat(&picture.container));
    RETURN_IF_FAILED(decoder->GetFrameCount(&count));
    for (UINT index = 0; index < count; ++index)
    {
        CComPtr<IWICBitmapFrameDecode> frame;
        picture.pixels += index > 0 ? " | " : "";
        RETURN_IF_FAILED(decoder->GetFrame(index, &frame));
        RETURN_IF_FAILED(DecodeFrame(*frame, tolerance, picture));
    }
    return S_OK;
}

std::string BigEndian(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

} // namespace

std::string WithPngResolution(std::string_view png, uint32_t across, uint32_t down, uint8_t unit)
{
    // The pHYs chunk has to stand before the image data, so the PNG must contain an IDAT chunk.
    const size_t firstData = png.find("IDAT") - 4; // where its length starts
    const std::string chunk = "pHYs" + BigEndian(across) + BigEndian(down) + char(unit);
    // A PNG checksum covers the chunk's type and data but not its length.
    const auto check = uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()));
    std::string result(png);
    // The length counts data alone: 13 bytes less the 4 of the type leave 9.
    return result.insert(firstData, BigEndian(uint32_t(chunk.size() - 4)) + chunk + BigEndian(check));
}

std::filesystem::path PicturePath(std::string_view name)
{
    return std::filesystem::path(NV_TEST_PICTURES) / name;
}

DecodedPicture DecodePicture(std::string_view bytes, int tolerance)
{
    DecodedPicture picture;
    picture.status = Decode(bytes, tolerance, picture);
    return picture;
}
