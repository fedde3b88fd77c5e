// Debug messages, HRESULTs from other kinds of error, GUID text and the module-attach routine.
#pragma once

#include "Strings/CXString.h"
#include "foundation/Export.h"
#include "imaging/GdiplusTypes.h"

#include <cstdarg>

// Formats at most `size` characters and writes them to the debug output. FALSE if the text had to be cut.
NV_FILTER_UTILITIES_API int RealDebugMessage(ULONG size, const char* format, va_list arguments);
NV_FILTER_UTILITIES_API int RealDebugMessageW(ULONG size, const wchar_t* format, va_list arguments);

// The trace sinks. This library discards what they are given.
NV_FILTER_UTILITIES_API int DbgPrint(const char* format, ...);
void TraceMessage(int level, const char* format, ...);

NV_FILTER_UTILITIES_API void TraceFailedHRESULT(HRESULT hr, const char* file, int line, const wchar_t* text);

NV_FILTER_UTILITIES_API HRESULT GetLastErrorAsHResult();
NV_FILTER_UTILITIES_API HRESULT GetGDIStatusErrorAsHResult(Gdiplus::Status status);

// 36 characters without braces; empty if the system has no GUID to give.
NV_FILTER_UTILITIES_API CXString XGenerateRandomGuidAsString();

// For the entry point of a module that links the library.
extern "C" NV_FILTER_UTILITIES_API BOOL DllMain_impl(HMODULE module, DWORD reason);
