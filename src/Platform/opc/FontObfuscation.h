// An obfuscated font has its first 32 bytes masked with the GUID that is its file name.
#pragma once

#include "opc/PartName.h"

#include <span>

namespace Platform
{

// Obfuscates a plain font, or restores an obfuscated one.
// Throws PackageError when the file name does not end in a GUID or the font is shorter than the mask.
NV_PLATFORM_API void ToggleFontObfuscation(const PartName& name, std::span<BYTE> font);

} // namespace Platform
