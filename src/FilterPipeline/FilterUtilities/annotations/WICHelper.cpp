/*
 * Decodes a picture through the Windows Imaging Component and copies it frame by frame into a new
 * memory stream. Both data constructors and InitializeData end in Initialize, which opens the
 * decoder once and records the container format. ConvertImage then runs Encode, which calls
 * EncodeFrame for each frame of that decoder, so one opened picture serves several conversions.
 * Failures inside travel up as HRESULTs and become false plus m_lastError at the public methods.
 */
#include "annotations/WICHelper.h"

WICHelper::WICHelper(const BYTE* data, UINT32 size) : m_data(data), m_dataSize(size)
{
    Initialize();
}

WICHelper::WICHelper(CXString fileName) : m_fileName(std::move(fileName))
{
    Initialize();
}

bool WICHelper::InitializeData(const BYTE* data, UINT32 size)
{
    if (!data)
    {
        m_lastError = E_POINTER;
        return false;
    }
    m_data = data;
    m_dataSize = size;
    return Initialize();
}

bool WICHelper::Initialize()
{
    if (!m_isInitialized)
    {
        m_lastError = OpenDecoder();
        m_isInitialized = SUCCEEDED(m_lastError);
    }
    return m_isInitialized;
}

bool WICHelper::IsInitialized() const
{
    return m_isInitialized;
}

GUID WICHelper::GetDecoderContainerFormatGUID() const
{
    return m_containerFormat;
}

bool WICHelper::ConvertImage(const GUID& containerFormat)
{
    if (!m_isInitialized)
    {
        return false;
    }

    m_targetFormat = containerFormat;
    const HRESULT hr = Encode();
    if (FAILED(hr))
    {
        // A failed conversion may leave a partly written stream, so it is dropped here and
        // GetTargetStream then hands out null.
        m_targetStream.Release();
        m_lastError = hr;
    }
    return SUCCEEDED(hr);
}

bool WICHelper::GetTargetStream(IStream** stream)
{
    if (!stream)
    {
        m_lastError = E_POINTER;
        return false;
    }
    *stream = m_targetStream;
    return true;
}

HRESULT WICHelper::GetLastError() const
{
    return m_lastError;
}

HRESULT WICHelper::OpenDecoder()
{
    // COM has to be running on this thread before the factory can be created.
    RETURN_IF_FAILED(m_apartment.TryInitializeCom(COINIT_APARTMENTTHREADED, false));
    RETURN_IF_FAILED(m_factory.CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_ALL));
    RETURN_IF_FAILED(m_factory->CreateStream(&m_stream));
    // Bytes take precedence: the file name is used only when m_data is null.
    RETURN_IF_FAILED(m_data ? m_stream->InitializeFromMemory(m_data, m_dataSize)
                            : m_stream->InitializeFromFilename(m_fileName.GetString(), GENERIC_READ));
    RETURN_IF_FAILED(m_factory->CreateDecoderFromStream(m_stream, nullptr, WICDecodeMetadataCacheOnDemand, &m_decoder));
    return m_decoder->GetContainerFormat(&m_containerFormat);
}

HRESULT WICHelper::Encode()
{
    // TRUE ties the memory block to the stream, so the last release of the stream frees it.
    RETURN_IF_FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &m_targetStream));
    RETURN_IF_FAILED(m_factory->CreateEncoder(m_targetFormat, &GUID_VendorMicrosoft, &m_encoder));
    RETURN_IF_FAILED(m_encoder->Initialize(m_targetStream, WICBitmapEncoderNoCache));

    UINT frameCount = 0;
    RETURN_IF_FAILED(m_decoder->GetFrameCount(&frameCount));
    for (UINT index = 0; index < frameCount; ++index)
    {
        RETURN_IF_FAILED(EncodeFrame(index));
    }
    // The container is finished only by this call, after every frame has made its own Commit.
    return m_encoder->Commit();
}

HRESULT WICHelper::EncodeFrame(UINT index)
{
    CComPtr<IWICBitmapFrameDecode> source;
    CComPtr<IWICBitmapFrameEncode> target;
    RETURN_IF_FAILED(m_decoder->GetFrame(index, &source));
    RETURN_IF_FAILED(m_encoder->CreateNewFrame(&target, nullptr));
    RETURN_IF_FAILED(target->Initialize(nullptr));

    UINT width = 0;
    UINT height = 0;
    RETURN_IF_FAILED(source->GetSize(&width, &height));
    RETURN_IF_FAILED(target->SetSize(width, height));

    double dpiX = 0;
    double dpiY = 0;
    RETURN_IF_FAILED(source->GetResolution(&dpiX, &dpiY));
    RETURN_IF_FAILED(target->SetResolution(dpiX, dpiY));

    WICPixelFormatGUID pixelFormat{};
    RETURN_IF_FAILED(source->GetPixelFormat(&pixelFormat));
    // The encoder may replace the value with the nearest format it supports, so success does not
    // mean that the source's format was kept.
    RETURN_IF_FAILED(target->SetPixelFormat(&pixelFormat));

    RETURN_IF_FAILED(target->WriteSource(source, nullptr));
    return target->Commit();
}
