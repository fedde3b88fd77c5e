/*
 * Turns a stream whose single calls may be short into whole transfers, and works out where a seek
 * lands. ReadAll reads through ReadAtMost and asks IsAtEnd only when the limit was reached
 * exactly. Failures leave as exceptions by way of Check and Fail.
 */
#include "com/ComObject.h"

#include <algorithm>
#include <climits>

namespace Platform
{

std::vector<BYTE> ReadAtMost(ISequentialStream& stream, size_t count)
{
    // Memory grows by at most this much per read, so a huge `count`, such as SIZE_MAX, allocates
    // nothing up front.
    constexpr size_t kChunk = 16 * 1024;
    std::vector<BYTE> bytes;
    size_t filled = 0;
    while (filled < count)
    {
        // Into zeros, each byte zeroed once, so that a stream which answers more than it wrote hands on nothing that
        // stood in memory before.
        const ULONG wanted = ULONG(std::min(kChunk, count - filled));
        bytes.resize(std::max(bytes.size(), filled + wanted));
        ULONG read = 0;
        Check(stream.Read(bytes.data() + filled, wanted, &read));
        if (read == 0)
        {
            break;
        }
        // The cap keeps `filled` within the vector even if the stream claims more than was asked
        // for.
        filled += std::min(read, wanted);
    }
    bytes.resize(filled);
    return bytes;
}

bool IsAtEnd(ISequentialStream& stream)
{
    BYTE byte = 0;
    ULONG read = 0;
    Check(stream.Read(&byte, 1, &read));
    return read == 0;
}

std::vector<BYTE> ReadAll(ISequentialStream& stream, size_t limit)
{
    std::vector<BYTE> bytes = ReadAtMost(stream, limit);
    // Exactly `limit` bytes are allowed, so only one byte more proves the stream too long.
    if (bytes.size() == limit && !IsAtEnd(stream))
    {
        Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), "the stream is too large");
    }
    return bytes;
}

void WriteAll(ISequentialStream& stream, std::span<const BYTE> bytes)
{
    while (!bytes.empty())
    {
        ULONG count = 0;
        // The cap keeps the cast to ULONG from cutting off the size of a very large span.
        Check(stream.Write(bytes.data(), ULONG(std::min<size_t>(bytes.size(), INT_MAX)), &count));
        if (count == 0)
        {
            Fail(STG_E_MEDIUMFULL, "the stream takes no more");
        }
        bytes = bytes.subspan(count);
    }
}

ULONGLONG SeekTarget(LONGLONG move, DWORD origin, ULONGLONG position, ULONGLONG size)
{
    const ULONGLONG from = origin == STREAM_SEEK_CUR ? position : origin == STREAM_SEEK_END ? size : 0;
    LONGLONG target = 0;
    // The builtin reports a sum that does not fit LONGLONG. From position 10, a move of -4 gives
    // 6, while -11 gives -1 and fails.
    if (origin > STREAM_SEEK_END || __builtin_add_overflow(from, move, &target) || target < 0)
    {
        Fail(STG_E_INVALIDFUNCTION);
    }
    return ULONGLONG(target);
}

} // namespace Platform
