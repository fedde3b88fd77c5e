// What the classes of the object model share: argument checks, part names and collections. Internal to the platform.
#pragma once

#include "com/ComObject.h"
#include "opc/PackageError.h"
#include "xps/XpsObjectModel.h"

#include <memory>
#include <vector>

namespace Platform::Xps
{

// An argument that must not be null.
template <typename T>
T& Given(T* argument)
{
    Check(argument ? S_OK : E_POINTER);
    return *argument;
}

// The class behind an interface that a caller has handed back.
template <typename Class, typename Interface>
Class& Own(Interface* object)
{
    auto* own = dynamic_cast<Class*>(&Given(object));
    Check(own ? S_OK : XPS_E_NO_CUSTOM_OBJECTS);
    return *own;
}

// For PlatformHost::TakeLastPackageError.
void Remember(const PackageError& error) noexcept;

// Guard, for a method that may read or write a package.
template <typename Work>
HRESULT GuardPackage(Work work) noexcept
{
    return Guard([&] {
        try
        {
            return work();
        }
        catch (const PackageError& error)
        {
            Remember(error);
            throw;
        }
    });
}

// Runs a method that either throws or succeeds.
template <typename Work>
HRESULT Run(Work work) noexcept
{
    return GuardPackage([&] {
        work();
        return S_OK;
    });
}

template <typename T>
HRESULT Answer(const T& value, T* out) noexcept
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = value;
    return S_OK;
}

template <typename Interface>
class PartObject : public ComObject<Interface>
{
public:
    explicit PartObject(PartName name) : m_name(std::move(name)) {}

    HRESULT GetPartName(IOpcPartUri** name) final
    {
        return Guard([&] { return MakePartUri(m_name).CopyTo(name); });
    }

    const PartName& Name() const { return m_name; }

private:
    PartName m_name;
};

template <typename Interface, typename Class>
class Collection final : public ComObject<Interface>
{
public:
    using Item = typename Interface::Item;

    HRESULT GetCount(UINT32* count) override { return Answer(static_cast<UINT32>(m_items.size()), count); }

    HRESULT GetAt(UINT32 index, Item** item) override
    {
        return index < m_items.size() ? m_items[index].CopyTo(item) : XPS_E_INDEX_OUT_OF_RANGE;
    }

    HRESULT Append(Item* item) override
    {
        return Run([&] { m_items.emplace_back(&Own<Class>(item)); });
    }

    const std::vector<CComPtr<Class>>& Items() const { return m_items; }

private:
    std::vector<CComPtr<Class>> m_items;
};

} // namespace Platform::Xps
