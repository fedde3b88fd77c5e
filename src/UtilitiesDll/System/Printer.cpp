#include "System/Printer.h"

#include "System/SizedQuery.h"

const PRINTER_INFO_2W* Printer::GetPrinterInfo(DWORD level, ByteBuffer& storage) const
{
    const auto query = [&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetPrinterW(m_handle, level, buffer, size, needed);
    };
    return QueryRecord(storage, query) ? reinterpret_cast<const PRINTER_INFO_2W*>(storage.data()) : nullptr;
}

bool Printer::IsMSSeparatorPageSelected() const
{
    ByteBuffer storage;
    const PRINTER_INFO_2W* info = GetPrinterInfo(2, storage);
    return info && !CXString(info->pSepFile).IsBlank();
}
