// Handles. One is a number that is never used twice, so a stale or foreign handle is refused rather than followed.
#pragma once

#include "kernel/Types.h"

#include <memory>

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~ULONG_PTR{0});

NV_PLATFORM_API BOOL CloseHandle(HANDLE handle) noexcept;

namespace Platform
{

// Whatever a handle stands for. It lives while a handle to it is open or a call is using it.
struct HandleObject
{
    virtual ~HandleObject() = default;
};

HANDLE OpenHandle(std::shared_ptr<HandleObject> object);
std::shared_ptr<HandleObject> FindHandleObject(HANDLE handle) noexcept;

// Null unless the handle is open and stands for a T.
template <typename T>
std::shared_ptr<T> FromHandle(HANDLE handle) noexcept
{
    return std::dynamic_pointer_cast<T>(FindHandleObject(handle));
}

} // namespace Platform
