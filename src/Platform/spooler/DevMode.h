// A job's settings as an application passes them, in the published layout of 220 bytes (so its names are char16_t).
// dmDriverExtra bytes of the driver's own follow the first dmSize. dmFields says which fields are set.
#pragma once

#include "kernel/Types.h"

// Fixes the memory layout of a job's settings, so that raw bytes can be copied straight into the
// struct. Order and width of the fields are the format: none may be moved, resized or dropped.
// Where a group of constants below shares a field's name, such as DMDUP_ for dmDuplex, the field
// holds one of them.
struct DEVMODEW
{
    char16_t dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    // With dmSize 220 and dmDriverExtra 40 the whole record takes 260 bytes, and the driver's part
    // starts at offset 220.
    WORD dmDriverExtra;
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperSize;
    SHORT dmPaperLength; // tenths of a millimetre
    // In tenths of a millimetre as well: A4 is 2100 wide and 2970 long.
    SHORT dmPaperWidth;
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    char16_t dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmNup;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
// The fields up to dmLogPixels take 168 bytes and the 13 DWORDs after it 52, with no padding
// between them. Names of 4-byte characters would make it 348.
static_assert(sizeof(DEVMODEW) == 220);

// Bits of dmFields, to be combined: 0x0009 says that orientation and paper width are set.
constexpr DWORD DM_ORIENTATION = 0x0001;
constexpr DWORD DM_PAPERSIZE = 0x0002;
constexpr DWORD DM_PAPERLENGTH = 0x0004;
constexpr DWORD DM_PAPERWIDTH = 0x0008;
constexpr DWORD DM_COPIES = 0x0100;
constexpr DWORD DM_COLOR = 0x0800;
constexpr DWORD DM_DUPLEX = 0x1000;
constexpr DWORD DM_COLLATE = 0x8000;

constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;
constexpr SHORT DMCOLOR_MONOCHROME = 1;
constexpr SHORT DMCOLOR_COLOR = 2;
constexpr SHORT DMDUP_SIMPLEX = 1;
constexpr SHORT DMDUP_VERTICAL = 2;
constexpr SHORT DMDUP_HORIZONTAL = 3;
constexpr SHORT DMCOLLATE_FALSE = 0;
constexpr SHORT DMCOLLATE_TRUE = 1;

constexpr SHORT DMPAPER_LETTER = 1;
constexpr SHORT DMPAPER_TABLOID = 3;
constexpr SHORT DMPAPER_LEGAL = 5;
constexpr SHORT DMPAPER_STATEMENT = 6;
constexpr SHORT DMPAPER_EXECUTIVE = 7;
constexpr SHORT DMPAPER_A3 = 8;
constexpr SHORT DMPAPER_A4 = 9;
constexpr SHORT DMPAPER_A5 = 11;
constexpr SHORT DMPAPER_B4 = 12;
constexpr SHORT DMPAPER_B5 = 13;
constexpr SHORT DMPAPER_FOLIO = 14;
constexpr SHORT DMPAPER_ENV_10 = 20;
constexpr SHORT DMPAPER_ENV_DL = 27;
constexpr SHORT DMPAPER_ENV_C5 = 28;
constexpr SHORT DMPAPER_ENV_MONARCH = 37;
constexpr SHORT DMPAPER_A6 = 70;
