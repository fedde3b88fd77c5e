#include "com/ComObject.h"

#include <algorithm>
#include <climits>

namespace Platform
{

std::vector<BYTE> ReadAtMost(ISequentialStream& stream, size_t count)
{
    std::vector<BYTE> bytes;
    for (BYTE chunk[16 * 1024]; bytes.size() < count;)
    {
        const ULONG wanted = ULONG(std::min(sizeof chunk, count - bytes.size()));
        ULONG read = 0;
        Check(stream.Read(chunk, wanted, &read));
        if (read == 0)
        {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + std::min(read, wanted));
    }
    return bytes;
}

std::vector<BYTE> ReadAll(ISequentialStream& stream, size_t limit)
{
    std::vector<BYTE> bytes = ReadAtMost(stream, limit == SIZE_MAX ? limit : limit + 1);
    if (bytes.size() > limit)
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
    if (origin > STREAM_SEEK_END || __builtin_add_overflow(from, move, &target) || target < 0)
    {
        Fail(STG_E_INVALIDFUNCTION);
    }
    return ULONGLONG(target);
}

} // namespace Platform
