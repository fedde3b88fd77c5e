/*
 * Keeps named VARIANT values in a map behind a mutex and gives out copies of them. A name is set
 * once: adding it again fails until DeleteProperty has removed it. Names compare as plain wide
 * strings, so case matters.
 */
#include "com/ComObject.h"
#include "host/Pipeline.h"

#include <map>
#include <mutex>

namespace
{

// A filter may read properties from the thread that shuts it down, so the bag has a lock.
class PropertyBag final : public Platform::ComObject<IPrintPipelinePropertyBag>
{
public:
    HRESULT AddProperty(const wchar_t* name, const VARIANT* value) override
    {
        RETURN_HR_IF(E_POINTER, !name || !value);
        return Platform::Guard([&] {
            const std::scoped_lock lock(m_mutex);
            // try_emplace leaves an existing entry as it was, so the first value added under a
            // name wins.
            return m_values.try_emplace(name, *value).second ? S_OK : HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
        });
    }

    HRESULT GetProperty(const wchar_t* name, VARIANT* value) override
    {
        RETURN_HR_IF(E_POINTER, !name || !value);
        // The caller's VARIANT counts as uninitialised: whatever it held is not released.
        // VariantCopy clears its target first, so it needs this, and an unknown name leaves
        // VT_EMPTY.
        VariantInit(value);

        const std::scoped_lock lock(m_mutex);
        const auto property = m_values.find(name);
        return property == m_values.end() ? E_ELEMENT_NOT_FOUND : VariantCopy(value, &property->second);
    }

    BOOL DeleteProperty(const wchar_t* name) override
    {
        const std::scoped_lock lock(m_mutex);
        // A null name is treated like an unknown one and answers FALSE.
        const auto property = name ? m_values.find(name) : m_values.end();
        if (property == m_values.end())
        {
            return FALSE;
        }
        m_values.erase(property);
        return TRUE;
    }

private:
    std::mutex m_mutex;
    // The transparent comparator lets find take the raw name without building a std::wstring.
    std::map<std::wstring, CComVariant, std::less<>> m_values;
};

} // namespace

CComPtr<IPrintPipelinePropertyBag> PlatformHost::CreatePipelinePropertyBag()
{
    return Platform::Make<PropertyBag>();
}
