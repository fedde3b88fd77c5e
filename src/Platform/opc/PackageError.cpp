#include "opc/PackageError.h"

#include "opc/PackageText.h"

#include <algorithm>
#include <cerrno>

namespace Platform
{
namespace
{

// A reason may quote the package, and must stay one line.
std::string OneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), IsControl, ' ');
    return text;
}

} // namespace

PackageError::PackageError(HRESULT result, const std::string& reason, Side side)
    : Failure(result, OneLine(reason)), m_side(side)
{}

PackageError PackageError::FromErrno(int error, Side side)
{
    // A package is a file, and a folder in its place is named as the programs name one.
    const std::string reason = error == EISDIR ? "is a folder" : SystemReason(error);
    return PackageError(HRESULT_FROM_WIN32(ErrorFromErrno(error)), reason, side);
}

PackageError PartTooLarge(const std::string& partName, std::uint64_t maxSize)
{
    return PackageError(OPC_E_PART_TOO_LARGE,
                        "the part " + partName + " is larger than " + std::to_string(maxSize >> 20) + " MiB");
}

PackageError PartAlreadyWritten(const std::string& partName)
{
    return PackageError(OPC_E_DUPLICATE_PART, "a part named " + partName + " has already been written",
                        PackageError::Side::Writing);
}

std::uint64_t SizeOfFile(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(file, error);
    if (error)
    {
        throw PackageError::FromErrno(error.value(), PackageError::Side::Reading);
    }
    return size;
}

} // namespace Platform
