// Global memory. Every block is movable and starts as zeros: its address comes from GlobalLock, never from the handle.
#pragma once

#include "kernel/Types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

NV_PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T size) noexcept;
// Keeps the handle and the contents. A locked block is refused.
NV_PLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T size, UINT flags) noexcept;
NV_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL memory) noexcept;
NV_PLATFORM_API SIZE_T GlobalSize(HGLOBAL memory) noexcept;
// A block of no bytes cannot be locked (ERROR_DISCARDED).
NV_PLATFORM_API void* GlobalLock(HGLOBAL memory) noexcept;
// Answers whether the block is still locked.
NV_PLATFORM_API BOOL GlobalUnlock(HGLOBAL memory) noexcept;
