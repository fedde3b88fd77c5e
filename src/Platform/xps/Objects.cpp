/*
 * Keeps the last package error of each thread until the host takes it, which also clears it.
 */
#include "xps/Objects.h"

#include "host/ObjectModel.h"

#include <utility>

namespace
{

thread_local std::optional<Platform::PackageError> t_lastError;

} // namespace

void Platform::Xps::Remember(const PackageError& error) noexcept
{
    t_lastError = error;
}

std::optional<Platform::PackageError> PlatformHost::TakeLastPackageError()
{
    return std::exchange(t_lastError, std::nullopt);
}
