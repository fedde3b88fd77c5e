// Lets a host program or a test supply a font of its own, beside those that are installed on the machine.
#pragma once

#include "kernel/Types.h"

#include <span>
#include <string>

namespace PlatformHost
{

// While it lives, the face name stands for this font in the whole process, ahead of an installed font of that name.
class NV_PLATFORM_API ScopedFont
{
public:
    // Copies the file: a TrueType font, or a collection and the index of one of its fonts. Throws
    // std::invalid_argument when it is neither.
    ScopedFont(std::wstring faceName, std::span<const BYTE> file, unsigned index = 0);
    ~ScopedFont();

    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    std::wstring m_faceName;
};

} // namespace PlatformHost
