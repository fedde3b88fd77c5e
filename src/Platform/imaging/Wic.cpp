/*
 * Puts the WIC interfaces on top of the codecs. The Factory makes streams, decoders and encoders.
 * A Decoder shares one Picture with its frames, which ask it for pixels only in CopyPixels. An
 * Encoder shares one Encoding with its frames: each frame is described, given its pixels and
 * committed before the next may begin, and the Encoder's own Commit sends the finished file to the
 * stream. Work that may throw runs inside Guard, whose HRESULT goes to the caller.
 */
#include "imaging/Wic.h"

#include "imaging/Codec.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace Platform::Imaging
{
namespace
{

// Searched both ways. GetPixelFormat calls IdOf outside Guard, so each format that a codec can
// yield needs a row here.
constexpr std::pair<PixelFormat, GUID> kPixelFormats[] = {
    {PixelFormat::Gray, GUID_WICPixelFormat8bppGray},
    {PixelFormat::Rgb, GUID_WICPixelFormat24bppRGB},
    {PixelFormat::Rgba, GUID_WICPixelFormat32bppRGBA},
};

template <typename Predicate>
const auto& FindPixelFormat(Predicate matches)
{
    const auto found = std::find_if(std::begin(kPixelFormats), std::end(kPixelFormats), matches);
    Require(found != std::end(kPixelFormats), WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
    return *found;
}

PixelFormat FormatOf(const GUID& id)
{
    return FindPixelFormat([&](const auto& entry) { return entry.second == id; }).first;
}

GUID IdOf(PixelFormat format)
{
    return FindPixelFormat([&](const auto& entry) { return entry.first == format; }).second;
}

// A read-only stream around another one, which either Initialize call supplies, once. Before that,
// the calls it passes on answer WINCODEC_ERR_NOTINITIALIZED.
class Stream final : public ComObject<IWICStream>
{
public:
    HRESULT InitializeFromFilename(LPCWSTR fileName, DWORD desiredAccess) override
    {
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, m_stream);
        RETURN_HR_IF(E_INVALIDARG, desiredAccess != GENERIC_READ);
        return SHCreateStreamOnFileW(fileName, STGM_READ, &m_stream);
    }

    HRESULT InitializeFromMemory(const BYTE* buffer, DWORD size) override
    {
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, m_stream);
        RETURN_HR_IF(E_INVALIDARG, !buffer);
        // Attach takes over the reference that came with the new stream; an assignment would add a
        // second and leak it.
        m_stream.Attach(SHCreateMemStream(buffer, size));
        return m_stream ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override { return Pass(&IStream::Read, buffer, size, read); }
    HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    HRESULT SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT Commit(DWORD flags) override { return Pass(&IStream::Commit, flags); }
    HRESULT Stat(STATSTG* statistics, DWORD flags) override { return Pass(&IStream::Stat, statistics, flags); }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        return Pass(&IStream::Seek, move, origin, position);
    }

private:
    HRESULT Pass(auto method, auto... arguments) const
    {
        return m_stream ? (m_stream.p->*method)(arguments...) : WINCODEC_ERR_NOTINITIALIZED;
    }

    CComPtr<IStream> m_stream;
};

// Answers for one frame from a copy of its description, without decoding. Its share in the Picture
// keeps it usable after the Decoder is released.
class FrameDecoder final : public ComObject<IWICBitmapFrameDecode>
{
public:
    // m_frame reads from m_picture, since the parameter has been moved from by then; this relies
    // on the order of the members. The index must be in range, which GetFrame checks.
    FrameDecoder(std::shared_ptr<const Picture> picture, size_t index)
        : m_picture(std::move(picture)), m_index(index), m_frame(m_picture->frames[index])
    {}

    HRESULT GetSize(UINT* width, UINT* height) override
    {
        RETURN_HR_IF(E_INVALIDARG, !width || !height);
        *width = m_frame.width;
        *height = m_frame.height;
        return S_OK;
    }

    HRESULT GetPixelFormat(WICPixelFormatGUID* format) override
    {
        RETURN_HR_IF(E_INVALIDARG, !format);
        *format = IdOf(m_frame.format);
        return S_OK;
    }

    HRESULT GetResolution(double* dpiX, double* dpiY) override
    {
        RETURN_HR_IF(E_INVALIDARG, !dpiX || !dpiY);
        *dpiX = m_frame.dpiX;
        *dpiY = m_frame.dpiY;
        return S_OK;
    }

    HRESULT CopyPixels(const WICRect* area, UINT stride, UINT bufferSize, BYTE* buffer) override
    {
        RETURN_HR_IF(E_INVALIDARG, area || !buffer || stride < m_frame.RowSize());
        // The last row needs no padding: two RGB rows of 3 pixels at a stride of 12 take 12 + 9 =
        // 21 bytes. size_t keeps the product from wrapping at 32 bits.
        RETURN_HR_IF(WINCODEC_ERR_INSUFFICIENTBUFFER,
                     size_t{stride} * (m_frame.height - 1) + m_frame.RowSize() > bufferSize);
        return Guard([&] {
            const Raster raster = m_picture->Decode(m_index);
            // The buffer was measured by the header's figures, so pixels that differ from them
            // must not be copied.
            Require(raster.RowSize() == m_frame.RowSize() && raster.height == m_frame.height);
            for (size_t y = 0; y < raster.height; ++y)
            {
                std::copy_n(raster.Row(y), raster.RowSize(), buffer + y * stride);
            }
            return S_OK;
        });
    }

private:
    std::shared_ptr<const Picture> m_picture;
    size_t m_index;
    Frame m_frame;
};

class Decoder final : public ComObject<IWICBitmapDecoder>
{
public:
    explicit Decoder(IStream& stream) : m_picture(std::make_shared<Picture>(stream)) {}

    HRESULT GetContainerFormat(GUID* containerFormat) override
    {
        RETURN_HR_IF(E_INVALIDARG, !containerFormat);
        *containerFormat = m_picture->codec.container;
        return S_OK;
    }

    HRESULT GetFrameCount(UINT* count) override
    {
        RETURN_HR_IF(E_INVALIDARG, !count);
        *count = static_cast<UINT>(m_picture->frames.size());
        return S_OK;
    }

    HRESULT GetFrame(UINT index, IWICBitmapFrameDecode** frame) override
    {
        RETURN_HR_IF(WINCODEC_ERR_FRAMEMISSING, index >= m_picture->frames.size());
        return Guard([&] { return Make<FrameDecoder>(m_picture, index).CopyTo(frame); });
    }

private:
    std::shared_ptr<const Picture> m_picture;
};

// The file that an encoder and its frames build together.
struct Encoding
{
    explicit Encoding(const Codec& format) : codec(format) {}

    const Codec& codec;
    std::vector<BYTE> file;
    // Equal counts mean that no frame is open. A frame released without Commit, or whose Commit
    // failed, leaves them unequal for good, and the Encoder then refuses both new frames and its
    // own Commit.
    size_t framesBegun = 0;
    size_t framesCommitted = 0;
};

// Moves through the stages New, Describing, Written and Finished; a call at the wrong stage
// changes nothing and answers WINCODEC_ERR_WRONGSTATE. It shares the Encoding and so may outlive
// the Encoder.
class FrameEncoder final : public ComObject<IWICBitmapFrameEncode>
{
public:
    explicit FrameEncoder(std::shared_ptr<Encoding> encoding) : m_encoding(std::move(encoding)) {}

    HRESULT Initialize(IPropertyBag2* /*options*/) override
    {
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, m_stage != Stage::New);
        m_stage = Stage::Describing;
        return S_OK;
    }

    HRESULT SetSize(UINT width, UINT height) override
    {
        return At(Stage::Describing, [&] {
            // Checked before either field is set, so a refused size leaves the earlier one.
            CheckFrameSize({width, height});
            m_frame.width = width;
            m_frame.height = height;
        });
    }

    HRESULT SetResolution(double dpiX, double dpiY) override
    {
        return At(Stage::Describing, [&] {
            Require(IsResolution(dpiX) && IsResolution(dpiY), E_INVALIDARG);
            m_frame.dpiX = dpiX;
            m_frame.dpiY = dpiY;
        });
    }

    HRESULT SetPixelFormat(WICPixelFormatGUID* id) override
    {
        RETURN_HR_IF(E_INVALIDARG, !id);
        return At(Stage::Describing, [&] {
            // An unknown id is refused, not replaced by the nearest known one, and *id is never
            // written.
            const PixelFormat format = FormatOf(*id);
            Require(format != PixelFormat::Rgba || m_encoding->codec.takesAlpha, WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
            m_frame.format = format;
        });
    }

    HRESULT WriteSource(IWICBitmapSource* source, WICRect* area) override
    {
        RETURN_HR_IF(E_INVALIDARG, !source);
        return At(Stage::Describing, [&] {
            // Comes before the raster is made, as the source will fill it by the frame's layout;
            // nothing is converted.
            RequireSameLayout(*source);
            // emplace drops what an earlier attempt left. The stage changes only after the copy
            // succeeds, so a failed call can be repeated.
            Raster& raster = m_raster.emplace(m_frame);
            Check(source->CopyPixels(area, static_cast<UINT>(raster.RowSize()), static_cast<UINT>(raster.pixels.size()),
                                     raster.pixels.data()));
            m_stage = Stage::Written;
        });
    }

    HRESULT Commit() override
    {
        return At(Stage::Written, [&] {
            m_stage = Stage::Finished; // also after a failure, which may have left half a frame in the file
            m_encoding->codec.append(m_encoding->file, *m_raster);
            // Frees the pixels now, since the caller may hold on to the finished frame.
            m_raster.reset();
            ++m_encoding->framesCommitted;
        });
    }

private:
    enum class Stage
    {
        New,
        Describing,
        Written,
        Finished,
    };

    // Runs work only at the given stage and turns what it throws into an HRESULT. Where a call
    // ends a stage, work itself moves m_stage on.
    HRESULT At(Stage stage, auto work)
    {
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, m_stage != stage);
        return Guard([&] {
            work();
            return S_OK;
        });
    }

    void RequireSameLayout(IWICBitmapSource& source) const
    {
        UINT width = 0;
        UINT height = 0;
        WICPixelFormatGUID format{};
        Check(source.GetSize(&width, &height));
        Check(source.GetPixelFormat(&format));
        Require(width == m_frame.width && height == m_frame.height, E_INVALIDARG);
        Require(format == IdOf(m_frame.format), WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
    }

    std::shared_ptr<Encoding> m_encoding;
    Stage m_stage = Stage::New;
    // SetResolution may be left out, and these values then stand.
    Frame m_frame{.dpiX = kDefaultDpi, .dpiY = kDefaultDpi};
    std::optional<Raster> m_raster;
};

class Encoder final : public ComObject<IWICBitmapEncoder>
{
public:
    explicit Encoder(const Codec& codec) : m_encoding(std::make_shared<Encoding>(codec)) {}

    HRESULT Initialize(IStream* stream, WICBitmapEncoderCacheOption /*cacheOption*/) override
    {
        RETURN_HR_IF(E_INVALIDARG, !stream);
        // Commit clears m_stream, so the count is what keeps a used encoder from being started
        // again.
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, m_stream || m_encoding->framesBegun > 0);
        m_stream = stream;
        return S_OK;
    }

    HRESULT CreateNewFrame(IWICBitmapFrameEncode** frame, IPropertyBag2** options) override
    {
        RETURN_HR_IF(E_INVALIDARG, !frame || options);
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, !IsBetweenFrames());
        RETURN_HR_IF(WINCODEC_ERR_UNSUPPORTEDOPERATION,
                     m_encoding->framesBegun > 0 && !m_encoding->codec.takesManyFrames);
        // Counted only once the caller has the frame; counting a failed one would block the
        // encoder for good.
        RETURN_IF_FAILED(Guard([&] { return Make<FrameEncoder>(m_encoding).CopyTo(frame); }));
        ++m_encoding->framesBegun;
        return S_OK;
    }

    HRESULT Commit() override
    {
        RETURN_HR_IF(WINCODEC_ERR_WRONGSTATE, !IsBetweenFrames());
        RETURN_HR_IF(WINCODEC_ERR_FRAMEMISSING, m_encoding->framesCommitted == 0);
        return Guard([&] {
            // Moved out first, so the stream is released and the encoder spent even if writing
            // fails; another Commit answers WINCODEC_ERR_WRONGSTATE.
            const CComPtr<IStream> stream = std::move(m_stream);
            WriteAll(*stream, std::exchange(m_encoding->file, {}));
            return S_OK;
        });
    }

private:
    // False also before Initialize and after Commit, when there is no stream.
    bool IsBetweenFrames() const { return m_stream && m_encoding->framesBegun == m_encoding->framesCommitted; }

    std::shared_ptr<Encoding> m_encoding;
    CComPtr<IStream> m_stream; // from Initialize to Commit
};

// There is one codec a format, so a preferred vendor has nothing to choose between.
class Factory final : public ComObject<IWICImagingFactory>
{
public:
    HRESULT CreateStream(IWICStream** stream) override
    {
        return Guard([&] { return Make<Stream>().CopyTo(stream); });
    }

    HRESULT CreateDecoderFromStream(IStream* stream, const GUID* /*vendor*/, WICDecodeOptions /*options*/,
                                    IWICBitmapDecoder** decoder) override
    {
        RETURN_HR_IF(E_INVALIDARG, !stream);
        // The Decoder's constructor takes in the stream and may throw, for instance when no codec
        // knows the content, so it runs inside Guard.
        return Guard([&] { return Make<Decoder>(*stream).CopyTo(decoder); });
    }

    HRESULT CreateEncoder(const GUID& containerFormat, const GUID* /*vendor*/, IWICBitmapEncoder** encoder) override
    {
        return Guard([&] { return Make<Encoder>(FindEncoder(containerFormat)).CopyTo(encoder); });
    }
};

// Ties the class id given to CoCreateInstance to the function that makes a Factory, from which the
// other objects here are reached.
const ClassRegistration kRegistration{CLSID_WICImagingFactory2, CreateObject<Factory>};

} // namespace
} // namespace Platform::Imaging
