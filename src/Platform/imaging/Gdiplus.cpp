/*
 * Provides GDI+ start-up and picture measuring on top of the imaging codecs. Each successful start
 * leaves a token in the one shared Sessions object, and a Bitmap measures its stream only while
 * some token is there. Results pass through StatusOf, which turns an HRESULT into a GDI+ status.
 */
#include "imaging/Gdiplus.h"

#include "imaging/Codec.h"
#include "kernel/CallHook.h"

#include <mutex>
#include <set>

namespace Gdiplus
{
namespace
{

// The starts that have not been shut down.
class Sessions
{
public:
    static Sessions& Instance()
    {
        static Sessions sessions;
        return sessions;
    }

    ULONG_PTR Open()
    {
        const std::scoped_lock lock(m_mutex);
        // The first token is 1 and each later one is one higher, so nested starts can be told
        // apart.
        return *m_tokens.insert(++m_lastToken).first;
    }

    void Close(ULONG_PTR token)
    {
        const std::scoped_lock lock(m_mutex);
        // Closing an unknown token, or the same one twice, changes nothing for the others.
        m_tokens.erase(token);
    }

    bool Any()
    {
        const std::scoped_lock lock(m_mutex);
        return !m_tokens.empty();
    }

private:
    std::mutex m_mutex;
    std::set<ULONG_PTR> m_tokens;
    ULONG_PTR m_lastToken = 0;
};

Status StatusOf(HRESULT hr)
{
    switch (hr)
    {
    case S_OK:
        return Ok;
    case E_OUTOFMEMORY:
        return OutOfMemory;
    case E_ACCESSDENIED:
        return AccessDenied;
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
        return FileNotFound;
    case HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES):
        return Win32Error; // a fault of the system, not of the picture
    // Codec failures such as WINCODEC_ERR_BADIMAGE end up here.
    default:
        return InvalidParameter;
    }
}

} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* /*output*/)
{
    return StatusOf(Platform::Guard([&] {
        RETURN_HR_IF(E_INVALIDARG, !token || !input);
        // Runs before the token is made, so a failing hook leaves no session open.
        RETURN_IF_FAILED(Platform::RunCallHook("GdiplusStartup"));
        *token = Sessions::Instance().Open();
        return S_OK;
    }));
}

void GdiplusShutdown(ULONG_PTR token)
{
    Sessions::Instance().Close(token);
}

Bitmap::Bitmap(LPCWSTR fileName)
{
    CComPtr<IStream> stream;
    const HRESULT hr = SHCreateStreamOnFileW(fileName, STGM_READ, &stream);
    // A file that cannot be opened reports that reason even without a session, since only Measure
    // asks for one.
    m_status = SUCCEEDED(hr) ? Measure(*stream) : StatusOf(hr);
}

Bitmap::Bitmap(IStream* stream)
{
    m_status = stream ? Measure(*stream) : InvalidParameter;
}

Status Bitmap::Measure(IStream& stream)
{
    if (!Sessions::Instance().Any())
    {
        return GdiplusNotInitialized;
    }
    return StatusOf(Platform::Guard([&] {
        // The frame is copied because the Picture is gone after this statement. If reading throws,
        // no measure has been set yet.
        const Platform::Imaging::Frame frame = Platform::Imaging::Picture(stream).frames.front();
        m_width = frame.width;
        m_height = frame.height;
        m_horizontalResolution = static_cast<float>(frame.dpiX);
        m_verticalResolution = static_cast<float>(frame.dpiY);
        return S_OK;
    }));
}

} // namespace Gdiplus
