// A message box that cannot hang, and streams over bytes.
#pragma once

#include "Strings/CXString.h"
#include "com/CComPtr.h"
#include "com/Stream.h"

constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_TASKMODAL = 0x2000;

namespace WindowsDesktopUtilities
{

// A print job has no desktop to wait on, so the message goes to the error reporter.
NV_UTILITIES_API void noHangDebugMessageBox(HWND owner, const CXString& text, const CXString& caption, UINT style,
                                            bool showInReleaseBuilds, bool waitForAnswer);

// A stream that keeps its own copy of the bytes and refuses writes; null on failure.
NV_UTILITIES_API CComPtr<IStream> CreateReadOnlyIStreamFromBuffer(std::span<const BYTE> bytes) noexcept;

} // namespace WindowsDesktopUtilities
