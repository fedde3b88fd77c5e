/*
 * Turns bytes into a memory stream, and a whole stream back into text, wherever its position
 * stands.
 */
#include "support/Streams.h"

#include "com/ComObject.h"
#include "kernel/Unicode.h"

CComPtr<IStream> MakeStream(std::string_view bytes)
{
    CComPtr<IStream> stream;
    // Attach takes over the returned reference without adding one.
    stream.Attach(SHCreateMemStream(Platform::AsBytes(bytes).data(), UINT(bytes.size())));
    return stream;
}

std::string ReadStream(IStream* stream)
{
    Platform::Check(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    return std::string(Platform::AsText(Platform::ReadAll(*stream)));
}
