// Byte streams, on global memory and on files. A read at the end succeeds with fewer bytes, or none.
#pragma once

#include "com/Unknown.h"

constexpr HRESULT STG_E_INVALIDFUNCTION = HRESULT(0x80030001);
constexpr HRESULT STG_E_ACCESSDENIED = HRESULT(0x80030005);
constexpr HRESULT STG_E_INVALIDPOINTER = HRESULT(0x80030009);
constexpr HRESULT STG_E_WRITEFAULT = HRESULT(0x8003001D);
constexpr HRESULT STG_E_READFAULT = HRESULT(0x8003001E);
constexpr HRESULT STG_E_MEDIUMFULL = HRESULT(0x80030070);

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

constexpr DWORD STATFLAG_NONAME = 1;
constexpr DWORD STGC_DEFAULT = 0;

constexpr DWORD STGM_READ = 0x0;
constexpr DWORD STGM_WRITE = 0x1;
constexpr DWORD STGM_READWRITE = 0x2;
constexpr DWORD STGM_CREATE = 0x1000;

struct STATSTG
{
    ULARGE_INTEGER cbSize;
};

struct NV_PLATFORM_API ISequentialStream : IUnknown
{
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;
};
DECLARE_INTERFACE_ID(ISequentialStream, IUnknown, "0c733a30-2a1c-11ce-ade5-00aa0044773d");

struct NV_PLATFORM_API IStream : ISequentialStream
{
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Stat(STATSTG* statistics, DWORD flags) = 0;
};
DECLARE_INTERFACE_ID(IStream, ISequentialStream, "0000000c-0000-0000-c000-000000000046");

// The stream is as long as the block and grows it. A null block stands for a new, empty one.
NV_PLATFORM_API HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream) noexcept;

// A stream over a copy of the bytes, with one reference for the caller; null if memory runs out.
NV_PLATFORM_API IStream* SHCreateMemStream(const BYTE* bytes, UINT size) noexcept;

NV_PLATFORM_API HRESULT SHCreateStreamOnFileW(LPCWSTR path, DWORD mode, IStream** stream) noexcept;
