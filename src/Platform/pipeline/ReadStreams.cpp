/*
 * Serves bytes from memory or from a file through one position and one set of range checks.
 * ReadStream does the seeking and clamping; a subclass only gives its Size and fills a span in
 * ReadAt. ReadBytes calls ReadAt with a range that is not empty and lies within Size(), so the
 * subclasses do not check it again.
 */
#include "pipeline/ReadStreams.h"

#include "host/Pipeline.h"
#include "kernel/CallHook.h"
#include "opc/PackageError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform
{
namespace
{

class MemoryReadStream final : public ReadStream
{
public:
    explicit MemoryReadStream(std::vector<BYTE> content) : m_content(std::move(content)) {}

private:
    ULONGLONG Size() const override { return m_content.size(); }

    HRESULT ReadAt(ULONGLONG position, std::span<BYTE> bytes) override
    {
        // Indexing is valid even though the content may be empty, because ReadBytes skips ReadAt
        // when there is nothing to read.
        std::memcpy(bytes.data(), &m_content[position], bytes.size());
        return S_OK;
    }

    std::vector<BYTE> m_content;
};

class ReadStreamFactory final : public ComObject<IPrintReadStreamFactory>
{
public:
    explicit ReadStreamFactory(std::vector<BYTE> content) : m_content(std::move(content)) {}

    HRESULT GetStream(IPrintReadStream** stream) override
    {
        // m_content is copied for each stream, so streams from one factory share neither bytes nor
        // position.
        return Guard([&] { return MakeReadStream(m_content).CopyTo(stream); });
    }

private:
    std::vector<BYTE> m_content;
};

} // namespace

HRESULT ReadStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition)
{
    return Guard([&] {
        m_position = SeekTarget(move, origin, m_position, Size());
        if (newPosition)
        {
            *newPosition = m_position;
        }
        return S_OK;
    });
}

HRESULT ReadStream::ReadBytes(void* buffer, ULONG requested, ULONG* read, BOOL* endOfFile)
{
    // A null buffer is accepted when zero bytes are requested.
    RETURN_HR_IF(E_POINTER, (!buffer && requested > 0) || !read || !endOfFile);
    *read = 0;
    RETURN_IF_FAILED(RunCallHook("ReadBytes"));

    // The inner min keeps the subtraction from wrapping when a seek has gone past the end. With
    // size 10 and 5 bytes requested, position 8 gives 2, and position 12 gives 10 - 10 = 0.
    const auto count = ULONG(std::min<ULONGLONG>(requested, Size() - std::min(m_position, Size())));
    if (count > 0)
    {
        RETURN_IF_FAILED(ReadAt(m_position, {static_cast<BYTE*>(buffer), count}));
    }
    // The position moves only after a successful read. The end is reported with the read that
    // takes the last byte, not with the next one: at size 10, reading 2 bytes from position 8
    // already sets it.
    m_position += count;
    *read = count;
    *endOfFile = m_position >= Size();
    return S_OK;
}

void FileReadStream::Open(const std::filesystem::path& file)
{
    // The size is taken once, here. Until then it is 0, and a read answers zero bytes and end of
    // file.
    m_size = SizeOfFile(file);
    m_file.open(file, std::ios::binary);
    if (!m_file)
    {
        throw PackageError::FromErrno(errno, PackageError::Side::Reading);
    }
}

HRESULT FileReadStream::ReadAt(ULONGLONG position, std::span<BYTE> bytes)
{
    // A short read sets the stream's fail bit, so a file that has shrunk since Open gives an error
    // instead of fewer bytes. The bit is not cleared, so later reads fail too.
    m_file.seekg(std::streamoff(position)).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
    return m_file ? S_OK : HRESULT_FROM_WIN32(ERROR_READ_FAULT);
}

CComPtr<IPrintReadStream> MakeReadStream(std::vector<BYTE> content)
{
    return Make<MemoryReadStream>(std::move(content));
}

CComPtr<IPrintReadStreamFactory> MakeReadStreamFactory(std::vector<BYTE> content)
{
    return Make<ReadStreamFactory>(std::move(content));
}

} // namespace Platform

CComPtr<IPrintReadStream> PlatformHost::CreatePrintReadStream(std::string_view content)
{
    return Platform::MakeReadStream({content.begin(), content.end()});
}
