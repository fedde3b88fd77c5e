// The byte streams of the print filter pipeline: the content of a part, or a whole job between two stream filters.
#pragma once

#include "com/Unknown.h"

struct NV_PLATFORM_API IPrintReadStream : IUnknown
{
    // The origin is a STREAM_SEEK value. `newPosition` may be null.
    virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) = 0;
    virtual HRESULT ReadBytes(void* buffer, ULONG requested, ULONG* read, BOOL* endOfFile) = 0;
};
DECLARE_INTERFACE_ID(IPrintReadStream, IUnknown, "4d47a67c-66cc-4430-850e-daf466fe5bc4");

struct NV_PLATFORM_API IPrintWriteStream : IUnknown
{
    virtual HRESULT WriteBytes(const void* buffer, ULONG size, ULONG* written) = 0;
    virtual void Close() = 0;
};
DECLARE_INTERFACE_ID(IPrintWriteStream, IUnknown, "65bb7f1b-371e-4571-8ac7-912f510c1a38");

struct NV_PLATFORM_API IPrintReadStreamFactory : IUnknown
{
    // Each call gives a new stream, at its start.
    virtual HRESULT GetStream(IPrintReadStream** stream) = 0;
};
DECLARE_INTERFACE_ID(IPrintReadStreamFactory, IUnknown, "acb971e3-df8d-4fc2-bee6-0609d15f3cf9");
