// Opens a picture, tells its container format and re-encodes all its frames into another container, in memory.
//
// Give it a file or bytes, through a constructor or InitializeData; then convert as often as needed. Bytes stay the
// caller's and must outlive this object. An operation that fails answers false and leaves its code for GetLastError.
// It is used on the thread that initialised it.
#pragma once

#include "Strings/CXString.h"
#include "Windows/SafeCoInitialize.h"
#include "com/CComPtr.h"
#include "foundation/Export.h"
#include "imaging/Wic.h"

class NV_FILTER_UTILITIES_API WICHelper
{
public:
    WICHelper() = default;
    WICHelper(const BYTE* data, UINT32 size);
    explicit WICHelper(CXString fileName);

    // An object that is initialised stays with its picture; one that is not tries again.
    bool InitializeData(const BYTE* data, UINT32 size);
    bool Initialize();
    bool IsInitialized() const;

    GUID GetDecoderContainerFormatGUID() const;

    bool ConvertImage(const GUID& containerFormat);

    // The result of the last conversion, or null. No reference is added: the next conversion releases the stream.
    bool GetTargetStream(IStream** stream);

    HRESULT GetLastError() const;

private:
    HRESULT OpenDecoder();
    HRESULT Encode();
    HRESULT EncodeFrame(UINT index);

    SafeCoInitialize m_apartment;
    HRESULT m_lastError = S_OK;
    CXString m_fileName;
    const BYTE* m_data = nullptr;
    UINT32 m_dataSize = 0;
    bool m_isInitialized = false;
    CComPtr<IWICImagingFactory> m_factory;
    CComPtr<IWICStream> m_stream;
    CComPtr<IStream> m_targetStream;
    CComPtr<IWICBitmapDecoder> m_decoder;
    GUID m_containerFormat{};
    CComPtr<IWICBitmapEncoder> m_encoder;
    GUID m_targetFormat{};
};
