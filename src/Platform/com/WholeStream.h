// The whole content of a stream, wherever its position stands. Internal to the platform.
#pragma once

#include "com/ComObject.h"

namespace Platform
{

// Throws a Failure, also when there are more than `limit` bytes.
inline std::vector<BYTE> ReadWholeStream(IStream& stream, size_t limit)
{
    Check(stream.Seek({}, STREAM_SEEK_SET, nullptr));
    return ReadAll(stream, limit);
}

} // namespace Platform
