/*
 * Repeats a stream's write call until the block is out; one loop serves both interfaces through a
 * pointer to the method.
 */
#include "printschema/StreamWriting.h"

namespace
{

template <typename Stream>
HRESULT WriteAll(Stream& stream, HRESULT (Stream::*write)(const void*, ULONG, ULONG*), const void* bytes, ULONG count)
{
    for (ULONG done = 0; done < count;)
    {
        ULONG written = 0;
        // With 4 of 10 bytes taken, the next call offers 6 from offset 4.
        RETURN_IF_FAILED((stream.*write)(static_cast<const BYTE*>(bytes) + done, count - done, &written));
        // A stream that takes nothing would keep the loop running forever.
        RETURN_HR_IF(E_FAIL, written == 0 || written > count - done);
        done += written;
    }
    return S_OK;
}

} // namespace

HRESULT WriteAllBytes(IPrintWriteStream& stream, const void* bytes, ULONG count)
{
    return WriteAll(stream, &IPrintWriteStream::WriteBytes, bytes, count);
}

HRESULT WriteAllBytes(ISequentialStream& stream, const void* bytes, ULONG count)
{
    return WriteAll(stream, &ISequentialStream::Write, bytes, count);
}
