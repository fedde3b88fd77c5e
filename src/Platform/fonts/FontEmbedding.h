// The font-embedding library. It is not linked: load "T2Embed.dll" with LoadLibraryW and ask GetProcAddress for
// "TTEmbedFont" (kernel/Libraries.h).
#pragma once

#include "fonts/Gdi.h"
#include "kernel/Types.h"

constexpr ULONG TTEMBED_SUBSET = 0x00000001;
constexpr ULONG TTEMBED_TTCOMPRESSED = 0x00000004;
constexpr ULONG TTEMBED_XORENCRYPTDATA = 0x10000000;

constexpr ULONG CHARSET_UNICODE = 1;

// What the font's licence allows.
constexpr ULONG EMBED_PREVIEWPRINT = 1;
constexpr ULONG EMBED_EDITABLE = 2;
constexpr ULONG EMBED_INSTALLABLE = 3;
constexpr ULONG EMBED_NOEMBEDDING = 4;

constexpr LONG E_NONE = 0x0000;
constexpr LONG E_API_NOTIMPL = 0x0001;
constexpr LONG E_CHARCODECOUNTINVALID = 0x0002;
constexpr LONG E_CHARCODESETINVALID = 0x0003;
constexpr LONG E_HDCINVALID = 0x0006;
constexpr LONG E_EXCEPTION = 0x0013;
constexpr LONG E_PRIVSINVALID = 0x0101;
constexpr LONG E_STREAMINVALID = 0x0106;
constexpr LONG E_SUBSETTINGFAILED = 0x0110;

struct TTEMBEDINFO;

// Answers the number of bytes that it took.
using WRITEEMBEDPROC = ULONG (*)(void* stream, const void* bytes, ULONG count);

// Writes the font selected into the context as uncompressed Embedded OpenType. With TTEMBED_SUBSET, the only flag
// offered, it holds just the characters given (UTF-16), unless its licence forbids subsetting. A font whose licence
// forbids embedding is refused with E_PRIVSINVALID.
using TTEmbedFontProc = LONG (*)(HDC context, ULONG flags, ULONG characterSet, ULONG* privileges, ULONG* status,
                                 WRITEEMBEDPROC write, void* stream, USHORT* characters, USHORT characterCount,
                                 USHORT language, TTEMBEDINFO* information);
