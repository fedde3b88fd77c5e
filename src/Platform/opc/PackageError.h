// How the package classes fail: with a result code for COM callers and a short reason for people.
#pragma once

#include "kernel/Guard.h"

#include <cstdint>
#include <filesystem>
#include <string>

constexpr HRESULT OPC_E_NONCONFORMING_URI = HRESULT(0x80510001);
constexpr HRESULT OPC_E_MISSING_CONTENT_TYPES = HRESULT(0x80510007);
constexpr HRESULT OPC_E_DUPLICATE_PART = HRESULT(0x8051000B);
constexpr HRESULT OPC_E_MISSING_PIECE = HRESULT(0x80510017);
constexpr HRESULT OPC_E_NO_SUCH_PART = HRESULT(0x80510018);
constexpr HRESULT OPC_E_NONCONFORMING_XML = HRESULT(0x80510029);
constexpr HRESULT OPC_E_ZIP_CORRUPTED_ARCHIVE = HRESULT(0x80511002);
constexpr HRESULT OPC_E_ZIP_DECOMPRESSION_FAILED = HRESULT(0x80511004);
constexpr HRESULT OPC_E_ZIP_UNSUPPORTEDARCHIVE = HRESULT(0x80511008);
constexpr HRESULT OPC_E_PART_TOO_LARGE = HRESULT(0x8051100D);

namespace Platform
{

// The reason is a lower-case clause that reads well after a file name: "the part /a.fpage is missing".
class NV_PLATFORM_API PackageError : public Failure
{
public:
    enum class Side
    {
        Reading,
        Writing,
    };

    PackageError(HRESULT result, const std::string& reason, Side side = Side::Reading);

    // The failure of a file operation, from the errno value that it left.
    static PackageError FromErrno(int error, Side side);

    Side Where() const { return m_side; }

private:
    Side m_side;
};

NV_PLATFORM_API PackageError PartTooLarge(const std::string& partName, std::uint64_t maxSize);
NV_PLATFORM_API PackageError PartAlreadyWritten(const std::string& partName);

// The size of an input. Throws for one that is missing or is no plain file.
std::uint64_t SizeOfFile(const std::filesystem::path& file);

} // namespace Platform
