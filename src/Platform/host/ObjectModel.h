// Puts into words what the XPS object model, and the package wrapper over it, answer only as a code or as false.
#pragma once

#include "opc/PackageError.h"

#include <optional>

namespace PlatformHost
{

// The last fault that the object model has found with a package or its file on this thread, which is then forgotten.
NV_PLATFORM_API std::optional<Platform::PackageError> TakeLastPackageError();

} // namespace PlatformHost
