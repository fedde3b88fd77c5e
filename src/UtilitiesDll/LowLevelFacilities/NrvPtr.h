// The owning pointers of the driver's interfaces. Callers keep a shared one on one thread.
#pragma once

#include <memory>

template <typename T>
using NrvUniquePtr = std::unique_ptr<T>;

template <typename T>
using NrvSharedPtr = std::shared_ptr<T>;
