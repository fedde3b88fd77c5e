// The pipeline's read streams: over bytes in memory and over a file.
#pragma once

#include "com/ComObject.h"
#include "pipeline/PrintStreams.h"

#include <filesystem>
#include <fstream>

namespace Platform
{

class ReadStream : public ComObject<IPrintReadStream>
{
public:
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) override;
    HRESULT ReadBytes(void* buffer, ULONG requested, ULONG* read, BOOL* endOfFile) override;

private:
    virtual ULONGLONG Size() const = 0;
    virtual HRESULT ReadAt(ULONGLONG position, std::span<BYTE> bytes) = 0;

    ULONGLONG m_position = 0;
};

// Empty until it is opened: filters get their readers before the job reaches them.
class FileReadStream final : public ReadStream
{
public:
    void Open(const std::filesystem::path& file);

private:
    ULONGLONG Size() const override { return m_size; }
    HRESULT ReadAt(ULONGLONG position, std::span<BYTE> bytes) override;

    std::ifstream m_file;
    ULONGLONG m_size = 0;
};

CComPtr<IPrintReadStream> MakeReadStream(std::vector<BYTE> content);
CComPtr<IPrintReadStreamFactory> MakeReadStreamFactory(std::vector<BYTE> content);

} // namespace Platform
