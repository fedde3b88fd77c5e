#include "com/ComObject.h"

#include <algorithm>
#include <climits>

namespace Platform
{

std::vector<BYTE> ReadAll(ISequentialStream& stream, size_t limit)
{
    std::vector<BYTE> bytes;
    for (BYTE chunk[16 * 1024];;)
    {
        ULONG count = 0;
        Check(stream.Read(chunk, sizeof chunk, &count));
        if (count == 0)
        {
            return bytes;
        }
        if (count > limit - bytes.size())
        {
            Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), "the stream is too large");
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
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
