// What an implementation of COM interfaces stands on: reference counting, QueryInterface and the class registry.
//
//     class Frame final : public Platform::ComObject<IFirst, ISecond> { ... };
//     CComPtr<Frame> frame = Platform::Make<Frame>(...);
#pragma once

#include "com/CComPtr.h"
#include "com/Stream.h"
#include "kernel/Guard.h"
#include "kernel/Threads.h"

#include <span>
#include <vector>

namespace Platform
{

// Answers each of its interfaces and their bases. The first one is the object's identity.
template <typename First, typename... Others>
class ComObject : public First, public Others...
{
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        RETURN_HR_IF(E_POINTER, !object);
        *object = nullptr;
        const bool found = Offer<First>(this, iid, object) || (Offer<Others>(this, iid, object) || ...);
        RETURN_HR_IF(E_NOINTERFACE, !found);
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return InterlockedIncrement(&m_references); }

    ULONG Release() override
    {
        const ULONG remaining = InterlockedDecrement(&m_references);
        if (remaining == 0)
        {
            delete this;
        }
        return remaining;
    }

    IUnknown* Identity() noexcept { return static_cast<First*>(this); }

protected:
    virtual ~ComObject() = default;

private:
    template <typename Interface>
    static bool Offer(Interface* self, REFIID iid, void** object)
    {
        if (iid == __uuidof(Interface))
        {
            *object = self;
            return true;
        }
        if constexpr (!std::is_same_v<Interface, IUnknown>)
        {
            return Offer<typename InterfaceTraits<Interface>::Base>(self, iid, object);
        }
        return false;
    }

    ULONG m_references = 1;
};

template <typename Object, typename... Arguments>
CComPtr<Object> Make(Arguments&&... arguments)
{
    CComPtr<Object> object;
    object.Attach(new Object(std::forward<Arguments>(arguments)...));
    return object;
}

// A constant of this type at namespace scope makes a class known to CoCreateInstance:
//     const ClassRegistration kRegistration{CLSID_Thing, CreateObject<Thing>};
class ClassRegistration
{
public:
    using Factory = CComPtr<IUnknown> (*)();

    ClassRegistration(REFCLSID id, Factory factory) noexcept;

    static Factory Find(REFCLSID id) noexcept;

private:
    CLSID m_classId;
    Factory m_create;
    const ClassRegistration* m_next;
};

template <typename Object>
CComPtr<IUnknown> CreateObject()
{
    return Make<Object>()->Identity();
}

// From the stream's position to its end. Throws a Failure, also when there are more than `limit` bytes.
NV_PLATFORM_API std::vector<BYTE> ReadAll(ISequentialStream& stream, size_t limit = SIZE_MAX);

// From the stream's position to its end, or the first `count` bytes of that. Throws a Failure where a read fails.
NV_PLATFORM_API std::vector<BYTE> ReadAtMost(ISequentialStream& stream, size_t count);

// Whether the stream has no byte left at its position. Reads one where it has. Throws a Failure where the read fails.
NV_PLATFORM_API bool IsAtEnd(ISequentialStream& stream);

// Goes on after a short write. Throws a Failure, also when the stream takes nothing.
NV_PLATFORM_API void WriteAll(ISequentialStream& stream, std::span<const BYTE> bytes);

// Where a Seek leads. Throws a Failure for an unknown origin or a place before the start.
ULONGLONG SeekTarget(LONGLONG move, DWORD origin, ULONGLONG position, ULONGLONG size);

} // namespace Platform
