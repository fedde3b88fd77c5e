// A 32-bit hash (FNV-1a) that is the same in every process, so that it can stand in a part's name.
#pragma once

#include "Strings/CXString.h"

#include <span>

namespace Hash32
{

NV_UTILITIES_API UINT32 GetHash32(std::span<const BYTE> bytes) noexcept;
// The hash of the text's UTF-16LE bytes.
NV_UTILITIES_API UINT32 GetHash32(const CXString& text);

} // namespace Hash32
