// Files by name. A wide path is the file system's path in UTF-8.
#pragma once

#include "kernel/Types.h"

NV_PLATFORM_API BOOL DeleteFileW(LPCWSTR path) noexcept;
