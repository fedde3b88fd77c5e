// Libraries that are loaded at run time. The only ones there are, are those that this layer itself offers.
#pragma once

#include "kernel/Types.h"

#include <string_view>

using FARPROC = void (*)();

NV_PLATFORM_API HMODULE LoadLibraryW(LPCWSTR name) noexcept;
NV_PLATFORM_API FARPROC GetProcAddress(HMODULE library, LPCSTR name) noexcept;
NV_PLATFORM_API BOOL FreeLibrary(HMODULE library) noexcept;

namespace Platform
{

// A constant of this type at namespace scope offers a function as the export of a library. The names are literals.
class ExportRegistration
{
public:
    ExportRegistration(LPCWSTR library, std::string_view name, FARPROC function);
};

} // namespace Platform
