/*
 * Offers global memory blocks and files as IStream objects. A shared base keeps the position and
 * turns each call into a read or write at an explicit offset, which the memory and file classes
 * carry out along with sizing. They report failure by throwing, and Guard at the interface methods
 * turns that into an HRESULT. The exported functions at the end create the streams and pass one
 * reference to the caller.
 */
#include "com/Stream.h"

#include "com/ComObject.h"
#include "kernel/CallHook.h"
#include "kernel/GlobalMemory.h"
#include "kernel/MemoryShortage.h"
#include "kernel/OpenFilesShortage.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;

namespace
{

// A position over bytes that can be reached at any offset.
class RandomAccessStream : public ComObject<IStream>
{
public:
    // The lambda reads m_position when Transfer runs it, before Transfer moves the position on.
    HRESULT Read(void* buffer, ULONG size, ULONG* read) final
    {
        return Transfer("IStream::Read", buffer, size, read, [&] { return ReadAt(m_position, buffer, size); });
    }

    HRESULT Write(const void* buffer, ULONG size, ULONG* written) final
    {
        return Transfer("IStream::Write", buffer, size, written, [&] { return WriteAt(m_position, buffer, size); });
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) final
    {
        return Guard([&] {
            // SeekTarget throws before the assignment, so a failed seek leaves the position alone.
            // A place past the end is accepted: reads there give nothing, and a write grows the
            // stream.
            m_position = SeekTarget(move.QuadPart, origin, m_position, Size());
            if (position)
            {
                position->QuadPart = m_position;
            }
            return S_OK;
        });
    }

    HRESULT SetSize(ULARGE_INTEGER size) final
    {
        return Guard([&] {
            Resize(size.QuadPart);
            return S_OK;
        });
    }

    // Nothing is held back.
    HRESULT Commit(DWORD /*flags*/) final { return S_OK; }

    HRESULT Stat(STATSTG* statistics, DWORD /*flags*/) final
    {
        RETURN_HR_IF(STG_E_INVALIDPOINTER, !statistics);
        return Guard([&] {
            statistics->cbSize.QuadPart = Size();
            return S_OK;
        });
    }

private:
    virtual ULONGLONG Size() const = 0;
    virtual void Resize(ULONGLONG size) = 0;
    virtual ULONG ReadAt(ULONGLONG offset, void* buffer, ULONG size) = 0;
    virtual ULONG WriteAt(ULONGLONG offset, const void* buffer, ULONG size) = 0;
    virtual void OnFailedTransfer() const {}

    // The common frame of Read and Write: runs the hook, checks the buffer, does the work, then
    // moves the position by what was transferred. `work` returns the number of bytes or throws,
    // and is called only for a size above 0.
    template <typename Work>
    HRESULT Transfer(std::string_view call, const void* buffer, ULONG size, ULONG* transferred, Work work)
    {
        ULONG count = 0;
        const HRESULT hr = Guard([&] {
            RETURN_IF_FAILED(RunCallHook(call));
            RETURN_HR_IF(STG_E_INVALIDPOINTER, !buffer && size != 0);
            // With size 0 a null buffer is allowed and the work is skipped, so an empty write past
            // the end does not grow the stream.
            count = size == 0 ? 0 : work();
            return S_OK;
        });
        // A null buffer is the caller's mistake and says nothing about the state of memory or
        // disk, so it is not passed on.
        if (FAILED(hr) && hr != STG_E_INVALIDPOINTER)
        {
            OnFailedTransfer();
        }
        // `count` is set only once the work has returned. After a failure it is still 0, so the
        // position stays put, even where a file write had already stored some of its bytes.
        m_position += count;
        if (transferred)
        {
            *transferred = count;
        }
        return hr;
    }

    ULONGLONG m_position = 0;
};

class GlobalMemoryStream final : public RandomAccessStream
{
public:
    // A block allocated here for a null `memory` belongs to the stream whatever `owned` says,
    // since nobody else has its handle.
    GlobalMemoryStream(HGLOBAL memory, bool owned)
        : m_memory(memory ? memory : GlobalAlloc(GHND, 0)), m_owned(owned || !memory)
    {
        Check(m_memory ? S_OK : E_OUTOFMEMORY);
    }

    // A borrowed block is left to its owner: null is passed in its place.
    ~GlobalMemoryStream() override { GlobalFree(m_owned ? m_memory : nullptr); }

private:
    ULONGLONG Size() const override { return GlobalSize(m_memory); }

    // GHND asks for zeroed memory, so the gap that a write beyond the old end leaves reads as
    // zeros.
    void Resize(ULONGLONG size) override { Check(GlobalReAlloc(m_memory, size, GHND) ? S_OK : E_OUTOFMEMORY); }

    ULONG ReadAt(ULONGLONG offset, void* buffer, ULONG size) override
    {
        // The position may lie past the end, where the unsigned subtraction below would wrap to a
        // huge count. Within a block of 10 bytes, offset 8 and size 5 give 2.
        if (offset >= Size())
        {
            return 0;
        }
        const auto count = ULONG(std::min<ULONGLONG>(size, Size() - offset));
        std::memcpy(buffer, Lock() + offset, count);
        GlobalUnlock(m_memory);
        return count;
    }

    ULONG WriteAt(ULONGLONG offset, const void* buffer, ULONG size) override
    {
        // Growing has to come before Lock, because resizing may move the block and leave a locked
        // address stale.
        if (offset + size > Size())
        {
            Resize(offset + size);
        }
        std::memcpy(Lock() + offset, buffer, size);
        GlobalUnlock(m_memory);
        return size;
    }

    void OnFailedTransfer() const override { NoteMemoryShortage(); }

    BYTE* Lock()
    {
        void* address = GlobalLock(m_memory);
        Check(address ? S_OK : STG_E_ACCESSDENIED);
        return static_cast<BYTE*>(address);
    }

    HGLOBAL m_memory;
    bool m_owned;
};

class FileStream final : public RandomAccessStream
{
public:
    FileStream(const std::string& path, DWORD mode)
    {
        // STGM_READ is 0 and cannot be tested as a bit, so reading only is what remains when
        // neither other flag is set.
        const int access = mode & STGM_READWRITE ? O_RDWR : mode & STGM_WRITE ? O_WRONLY : O_RDONLY;
        const int creation = mode & STGM_CREATE ? O_CREAT | O_TRUNC : 0;

        // A job can name any path, and opening a pipe would wait for its other end. Reading one fails.
        m_file = Hooked("SHCreateStreamOnFileW")
                     ? -1
                     : open(path.c_str(), access | creation | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (m_file < 0)
        {
            // Callers take a file that they cannot open for a damaged one, so a want of descriptors is noted for the
            // host (host/OpenFilesWatch.h).
            const int error = errno;
            ThrowIfShortageOfOpenFiles(error, path);
            Fail(HRESULT_FROM_WIN32(ErrorFromErrno(error)));
        }
    }

    // Runs only for a fully constructed stream, so the descriptor is valid: a failed open throws
    // from the constructor.
    ~FileStream() override { close(m_file); }

private:
    // A host may fail the open: HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES) stands for a process that has no
    // descriptor left, any other failure for an input/output error.
    static bool Hooked(std::string_view call)
    {
        const HRESULT result = RunCallHook(call);
        if (SUCCEEDED(result))
        {
            return false;
        }
        // Setting errno sends a failure from the hook down the same path as one from open.
        errno = result == HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES) ? EMFILE : EIO;
        return true;
    }

    // Must wrap the system call directly, because it reads errno when the result is negative.
    // Other results pass through unchanged.
    template <typename Result>
    static Result CheckCall(Result result)
    {
        Check(result < 0 ? HRESULT_FROM_WIN32(ErrorFromErrno(errno)) : S_OK);
        return result;
    }

    ULONGLONG Size() const override
    {
        struct stat status = {};
        CheckCall(fstat(m_file, &status));
        return ULONGLONG(status.st_size);
    }

    void Resize(ULONGLONG size) override { CheckCall(ftruncate(m_file, off_t(size))); }

    ULONG ReadAt(ULONGLONG offset, void* buffer, ULONG size) override
    {
        // pread takes the offset itself, so the descriptor's own position plays no part. At the
        // end of the file it returns 0, which is a success.
        return ULONG(CheckCall(pread(m_file, buffer, size, off_t(offset))));
    }

    ULONG WriteAt(ULONGLONG offset, const void* buffer, ULONG size) override
    {
        // pwrite may store less than asked, so the rest is sent again from where it stopped: after
        // 300 of 1000 bytes, the next call writes 700 at offset + 300.
        for (ULONG done = 0; done < size;)
        {
            const BYTE* rest = static_cast<const BYTE*>(buffer) + done;
            done += ULONG(CheckCall(pwrite(m_file, rest, size - done, off_t(offset + done))));
        }
        return size;
    }

    int m_file;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !stream);
    *stream = nullptr;
    RETURN_IF_FAILED(RunCallHook("CreateStreamOnHGlobal"));
    // CopyTo adds the caller's reference, and the temporary pointer then drops the one the object
    // was born with.
    return Guard([&] { return Make<GlobalMemoryStream>(memory, deleteOnRelease).CopyTo(stream); });
}

IStream* SHCreateMemStream(const BYTE* bytes, UINT size) noexcept
{
    CComPtr<IStream> stream;
    // The write leaves the position behind the last byte, so the seek back is needed for the
    // caller to read from the start.
    const bool filled = SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
                        SUCCEEDED(stream->Write(bytes, size, nullptr)) &&
                        SUCCEEDED(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    // Detach passes on the only reference. On failure the pointer still holds it and releases the
    // stream together with its block.
    return filled ? stream.Detach() : nullptr;
}

HRESULT SHCreateStreamOnFileW(LPCWSTR path, DWORD mode, IStream** stream) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !path || !stream);
    *stream = nullptr;
    return Guard([&] { return Make<FileStream>(ToUtf8(path), mode).CopyTo(stream); });
}
