// Writes a block of bytes whole, however little of it a stream takes in one call. Internal to the library.
// The answer is the stream's failure, or E_FAIL when it takes nothing.
#pragma once

#include "com/Stream.h"
#include "pipeline/PrintStreams.h"

HRESULT WriteAllBytes(IPrintWriteStream& stream, const void* bytes, ULONG count);
HRESULT WriteAllBytes(ISequentialStream& stream, const void* bytes, ULONG count);
