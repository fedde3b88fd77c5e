#include "Windows/WindowsDesktopUtilities.h"

#include "LowLevelFacilities/DebugUtilities.h"
#include "Strings/CPStringUtils.h"
#include "com/ComObject.h"

#include <climits>

namespace
{

class ReadOnlyStream final : public Platform::ComObject<IStream>
{
public:
    explicit ReadOnlyStream(CComPtr<IStream> bytes) : m_bytes(std::move(bytes)) {}

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override { return m_bytes->Read(buffer, size, read); }

    HRESULT Write(const void* /*buffer*/, ULONG /*size*/, ULONG* written) override
    {
        if (written)
        {
            *written = 0;
        }
        return STG_E_ACCESSDENIED;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        return m_bytes->Seek(move, origin, position);
    }

    HRESULT SetSize(ULARGE_INTEGER /*size*/) override { return STG_E_ACCESSDENIED; }
    HRESULT Commit(DWORD flags) override { return m_bytes->Commit(flags); }
    HRESULT Stat(STATSTG* statistics, DWORD flags) override { return m_bytes->Stat(statistics, flags); }

private:
    CComPtr<IStream> m_bytes;
};

} // namespace

void WindowsDesktopUtilities::noHangDebugMessageBox(HWND /*owner*/, const CXString& text, const CXString& caption,
                                                    UINT /*style*/, bool /*showInReleaseBuilds*/,
                                                    bool /*waitForAnswer*/)
{
    DebugUtilities::reportErrorForLowLevelUtilities(CPStringUtils::narrowToStdString(text.View()),
                                                    CPStringUtils::narrowToStdString(caption.View()));
}

CComPtr<IStream> WindowsDesktopUtilities::CreateReadOnlyIStreamFromBuffer(std::span<const BYTE> bytes) noexcept
{
    CComPtr<IStream> copy;
    copy.Attach(bytes.size() <= UINT_MAX ? SHCreateMemStream(bytes.data(), UINT(bytes.size())) : nullptr);

    CComPtr<IStream> stream;
    stream.Attach(copy ? new (std::nothrow) ReadOnlyStream(copy) : nullptr);
    return stream;
}
