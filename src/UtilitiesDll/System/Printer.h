// What the spooler knows of a printer. The handle stays the caller's.
#pragma once

#include "Strings/ByteBuffer.h"
#include "spooler/Spooler.h"

class NV_UTILITIES_API Printer
{
public:
    explicit Printer(HANDLE handle) : m_handle(handle) {}

    // The record of that level, which lies in `storage`; null on failure.
    const PRINTER_INFO_2W* GetPrinterInfo(DWORD level, ByteBuffer& storage) const;

    // Whether the queue prints the system's separator page before each job.
    bool IsMSSeparatorPageSelected() const;

private:
    HANDLE m_handle;
};
