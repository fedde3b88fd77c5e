/*
 * Serves the names of the font families through a chain of COM objects: the factory makes a
 * collection, the collection makes a family, and the family makes its strings. A collection takes
 * its names from FontCatalog when it is constructed, so its count and indices hold for its whole
 * life, while one made later can differ once host fonts come or go. Family and strings each keep a
 * copy of the name and do not depend on the object that made them.
 */
#include "fonts/DirectWrite.h"

#include "com/ComObject.h"
#include "fonts/FontCatalog.h"
#include "kernel/CallHook.h"
#include "kernel/Runtime.h"

#include <algorithm>
#include <limits>

using namespace Platform;

namespace
{

// Holds one name, the English one.
class FamilyNames final : public ComObject<IDWriteLocalizedStrings>
{
public:
    explicit FamilyNames(std::wstring name) : m_name(std::move(name)) {}

    HRESULT FindLocaleName(const WCHAR* localeName, UINT32* index, BOOL* exists) override
    {
        RETURN_HR_IF(E_POINTER, !localeName || !index || !exists);
        *exists = _wcsicmp(localeName, L"en-us") == 0;
        *index = *exists ? 0 : std::numeric_limits<UINT32>::max();
        return S_OK;
    }

    HRESULT GetStringLength(UINT32 index, UINT32* length) override
    {
        RETURN_HR_IF(E_POINTER, !length);
        RETURN_HR_IF(E_FAIL, index != 0);
        *length = static_cast<UINT32>(m_name.size());
        return S_OK;
    }

    HRESULT GetString(UINT32 index, WCHAR* buffer, UINT32 bufferSize) override
    {
        RETURN_HR_IF(E_POINTER, !buffer);
        RETURN_HR_IF(E_FAIL, index != 0);
        // The size must cover the terminating null, which GetStringLength leaves out: a name of 5
        // characters needs a bufferSize of at least 6.
        RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), bufferSize <= m_name.size());
        std::copy_n(m_name.c_str(), m_name.size() + 1, buffer);
        return S_OK;
    }

private:
    std::wstring m_name;
};

class FontFamily final : public ComObject<IDWriteFontFamily>
{
public:
    explicit FontFamily(std::wstring name) : m_name(std::move(name)) {}

    HRESULT GetFamilyNames(IDWriteLocalizedStrings** names) override
    {
        return Guard([&] { return Make<FamilyNames>(m_name).CopyTo(names); });
    }

private:
    std::wstring m_name;
};

class FontCollection final : public ComObject<IDWriteFontCollection>
{
public:
    UINT32 GetFontFamilyCount() override { return static_cast<UINT32>(m_names.size()); }

    HRESULT GetFontFamily(UINT32 index, IDWriteFontFamily** family) override
    {
        RETURN_HR_IF(E_FAIL, index >= m_names.size());
        return Guard([&] { return Make<FontFamily>(m_names[index]).CopyTo(family); });
    }

private:
    std::vector<std::wstring> m_names = FontCatalog::Instance().FamilyNames();
};

class Factory final : public ComObject<IDWriteFactory>
{
public:
    HRESULT GetSystemFontCollection(IDWriteFontCollection** collection, BOOL checkForUpdates) override
    {
        RETURN_HR_IF(E_NOTIMPL, checkForUpdates);
        return Guard([&] { return Make<FontCollection>().CopyTo(collection); });
    }
};

} // namespace

HRESULT DWriteCreateFactory(DWRITE_FACTORY_TYPE /*type*/, REFIID interfaceId, IUnknown** factory) noexcept
{
    RETURN_IF_FAILED(RunCallHook("DWriteCreateFactory"));
    // Each call makes a new factory, whatever type is asked for. The temporary reference ends with
    // this statement, so the caller is left with the one that QueryInterface hands out.
    return Guard([&] { return Make<Factory>()->QueryInterface(interfaceId, reinterpret_cast<void**>(factory)); });
}
