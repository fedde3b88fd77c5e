// DirectWrite as far as the list of font families goes: the installed TrueType families in the order of their names,
// then those of the host (host/Fonts.h). Every family has a name for the locale "en-us".
#pragma once

#include "com/Unknown.h"

enum DWRITE_FACTORY_TYPE
{
    DWRITE_FACTORY_TYPE_SHARED = 0,
};

struct IDWriteLocalizedStrings : IUnknown
{
    // A locale that has no string is no failure: exists is FALSE, and the index is one that the other methods refuse.
    virtual HRESULT FindLocaleName(const WCHAR* localeName, UINT32* index, BOOL* exists) = 0;
    virtual HRESULT GetStringLength(UINT32 index, UINT32* length) = 0;
    virtual HRESULT GetString(UINT32 index, WCHAR* buffer, UINT32 bufferSize) = 0;
};
DECLARE_INTERFACE_ID(IDWriteLocalizedStrings, IUnknown, "08256209-099a-4b34-b86d-c22b110e7771");

struct IDWriteFontFamily : IUnknown
{
    virtual HRESULT GetFamilyNames(IDWriteLocalizedStrings** names) = 0;
};
DECLARE_INTERFACE_ID(IDWriteFontFamily, IUnknown, "da20d8ef-812a-4c43-9802-62ec4abd7add");

struct IDWriteFontCollection : IUnknown
{
    virtual UINT32 GetFontFamilyCount() = 0;
    virtual HRESULT GetFontFamily(UINT32 index, IDWriteFontFamily** family) = 0;
};
DECLARE_INTERFACE_ID(IDWriteFontCollection, IUnknown, "a84cee02-3eea-4eee-a827-87c1a02a0fcc");

struct IDWriteFactory : IUnknown
{
    // The installed fonts are read once for the process, so a check for updates is refused with E_NOTIMPL.
    virtual HRESULT GetSystemFontCollection(IDWriteFontCollection** collection, BOOL checkForUpdates) = 0;
};
DECLARE_INTERFACE_ID(IDWriteFactory, IUnknown, "b859ee5a-d838-4b5b-a2e8-1adc7d93db48");

NV_PLATFORM_API HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE type, REFIID interfaceId, IUnknown** factory) noexcept;
