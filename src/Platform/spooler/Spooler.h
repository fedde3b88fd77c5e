// The spooler's records of printers and jobs. A host installs them (host/Spooler.h).
// A record and the texts that it points to lie in the caller's buffer. When that is too small the call fails with
// ERROR_INSUFFICIENT_BUFFER, and `needed` says how large it must be.
#pragma once

#include "spooler/DevMode.h"

struct PRINTER_INFO_2W
{
    LPWSTR pPrinterName;
    LPWSTR pPortName;
    LPWSTR pSepFile;
};

struct JOB_INFO_1W
{
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    SYSTEMTIME Submitted;
};

struct JOB_INFO_2W : JOB_INFO_1W
{
    DEVMODEW* pDevMode;
};

// No printer defaults are offered: `defaults` is null.
NV_PLATFORM_API BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, void* defaults) noexcept;
NV_PLATFORM_API BOOL ClosePrinter(HANDLE printer) noexcept;

// Level 2.
NV_PLATFORM_API BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) noexcept;
// Levels 1 and 2.
NV_PLATFORM_API BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* buffer, DWORD size,
                             DWORD* needed) noexcept;
