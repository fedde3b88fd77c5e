// The Windows Imaging Component: decodes PNG, JPEG, GIF, BMP and TIFF, recognised by content, and encodes all of them
// but GIF.
//
// Everything starts from CoCreateInstance(CLSID_WICImagingFactory2). A decoder reads only the headers; a frame's pixels
// are decoded when they are asked for. An encoder's stream receives the file at the encoder's Commit.
#pragma once

#include "com/Stream.h"

constexpr DWORD GENERIC_READ = 0x80000000;

constexpr HRESULT WINCODEC_ERR_WRONGSTATE = HRESULT(0x88982F04);
constexpr HRESULT WINCODEC_ERR_NOTINITIALIZED = HRESULT(0x88982F0C);
constexpr HRESULT WINCODEC_ERR_COMPONENTNOTFOUND = HRESULT(0x88982F50);
constexpr HRESULT WINCODEC_ERR_IMAGESIZEOUTOFRANGE = HRESULT(0x88982F51);
constexpr HRESULT WINCODEC_ERR_BADIMAGE = HRESULT(0x88982F60);
constexpr HRESULT WINCODEC_ERR_BADHEADER = HRESULT(0x88982F61);
constexpr HRESULT WINCODEC_ERR_FRAMEMISSING = HRESULT(0x88982F62);
constexpr HRESULT WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT = HRESULT(0x88982F80);
constexpr HRESULT WINCODEC_ERR_UNSUPPORTEDOPERATION = HRESULT(0x88982F81);
constexpr HRESULT WINCODEC_ERR_INSUFFICIENTBUFFER = HRESULT(0x88982F8C);

using WICPixelFormatGUID = GUID;

inline constexpr GUID CLSID_WICImagingFactory2 = MakeGuid("317d06e8-5f24-433d-bdf7-79ce68d8abc2");
inline constexpr GUID GUID_VendorMicrosoft = MakeGuid("f0e749ca-edef-4589-a73a-ee0e626a2a2b");

inline constexpr GUID GUID_ContainerFormatBmp = MakeGuid("0af1d87e-fcfe-4188-bdeb-a7906471cbe3");
inline constexpr GUID GUID_ContainerFormatPng = MakeGuid("1b7cfaf4-713f-473c-bbcd-6137425faeaf");
inline constexpr GUID GUID_ContainerFormatJpeg = MakeGuid("19e4a5aa-5662-4fc5-a0c0-1758028e1057");
inline constexpr GUID GUID_ContainerFormatTiff = MakeGuid("163bcc30-e2e9-4f0b-961d-a3e9fdb788a3");
inline constexpr GUID GUID_ContainerFormatGif = MakeGuid("1f8a5601-7d4d-4cbd-9c82-1bc8d4eeb9a5");

// Every frame decodes to one of these three.
inline constexpr GUID GUID_WICPixelFormat8bppGray = MakeGuid("6fddc324-4e03-4bfe-b185-3d77768dc908");
inline constexpr GUID GUID_WICPixelFormat24bppRGB = MakeGuid("6fddc324-4e03-4bfe-b185-3d77768dc90d");
inline constexpr GUID GUID_WICPixelFormat32bppRGBA = MakeGuid("f5c7ad2d-6a8d-43dd-a7a8-a29935261ae9");

enum WICDecodeOptions
{
    WICDecodeMetadataCacheOnDemand = 0,
};

enum WICBitmapEncoderCacheOption
{
    WICBitmapEncoderNoCache = 2,
};

// Frames are copied whole and encoders have no options, so pointers to these two are always null.
struct WICRect;
struct IPropertyBag2;

struct NV_PLATFORM_API IWICStream : IStream
{
    virtual HRESULT InitializeFromFilename(LPCWSTR fileName, DWORD desiredAccess) = 0;
    virtual HRESULT InitializeFromMemory(const BYTE* buffer, DWORD size) = 0;
};
DECLARE_INTERFACE_ID(IWICStream, IStream, "135ff860-22b7-4ddf-b0f6-218f4f299a43");

struct NV_PLATFORM_API IWICBitmapSource : IUnknown
{
    virtual HRESULT GetSize(UINT* width, UINT* height) = 0;
    virtual HRESULT GetPixelFormat(WICPixelFormatGUID* format) = 0;
    // 96 dots per inch for a picture that names no resolution.
    virtual HRESULT GetResolution(double* dpiX, double* dpiY) = 0;
    virtual HRESULT CopyPixels(const WICRect* area, UINT stride, UINT bufferSize, BYTE* buffer) = 0;
};
DECLARE_INTERFACE_ID(IWICBitmapSource, IUnknown, "00000120-a8f2-4877-ba0a-fd2b6645fb94");

struct NV_PLATFORM_API IWICBitmapFrameDecode : IWICBitmapSource
{};
DECLARE_INTERFACE_ID(IWICBitmapFrameDecode, IWICBitmapSource, "3b16811b-6a43-4ec9-a813-3d930c13b940");

struct NV_PLATFORM_API IWICBitmapDecoder : IUnknown
{
    virtual HRESULT GetContainerFormat(GUID* containerFormat) = 0;
    virtual HRESULT GetFrameCount(UINT* count) = 0;
    virtual HRESULT GetFrame(UINT index, IWICBitmapFrameDecode** frame) = 0;
};
DECLARE_INTERFACE_ID(IWICBitmapDecoder, IUnknown, "9edde9e7-8dee-47ea-99df-e6faf2ed44bf");

// Initialize, then size, resolution and pixel format in any order, then WriteSource, then Commit.
struct NV_PLATFORM_API IWICBitmapFrameEncode : IUnknown
{
    virtual HRESULT Initialize(IPropertyBag2* options) = 0;
    virtual HRESULT SetSize(UINT width, UINT height) = 0;
    virtual HRESULT SetResolution(double dpiX, double dpiY) = 0;
    // WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT for transparency in a JPEG.
    virtual HRESULT SetPixelFormat(WICPixelFormatGUID* format) = 0;
    // The source has the frame's size and pixel format.
    virtual HRESULT WriteSource(IWICBitmapSource* source, WICRect* area) = 0;
    virtual HRESULT Commit() = 0;
};
DECLARE_INTERFACE_ID(IWICBitmapFrameEncode, IUnknown, "00000105-a8f2-4877-ba0a-fd2b6645fb94");

struct NV_PLATFORM_API IWICBitmapEncoder : IUnknown
{
    virtual HRESULT Initialize(IStream* stream, WICBitmapEncoderCacheOption cacheOption) = 0;
    // WINCODEC_ERR_UNSUPPORTEDOPERATION for a second frame in any container but TIFF.
    virtual HRESULT CreateNewFrame(IWICBitmapFrameEncode** frame, IPropertyBag2** options) = 0;
    virtual HRESULT Commit() = 0;
};
DECLARE_INTERFACE_ID(IWICBitmapEncoder, IUnknown, "00000103-a8f2-4877-ba0a-fd2b6645fb94");

// Both calls that look for a codec answer WINCODEC_ERR_COMPONENTNOTFOUND when there is none.
struct NV_PLATFORM_API IWICImagingFactory : IUnknown
{
    virtual HRESULT CreateStream(IWICStream** stream) = 0;
    virtual HRESULT CreateDecoderFromStream(IStream* stream, const GUID* vendor, WICDecodeOptions options,
                                            IWICBitmapDecoder** decoder) = 0;
    virtual HRESULT CreateEncoder(const GUID& containerFormat, const GUID* vendor, IWICBitmapEncoder** encoder) = 0;
};
DECLARE_INTERFACE_ID(IWICImagingFactory, IUnknown, "ec5ec8a9-c395-4314-9c77-54d7a935ff70");
