// Reference-counting pointers to COM interfaces. `&pointer` is for out-arguments: it releases what was held.
#pragma once

#include "com/Activation.h"

#include <utility>

// Holds one reference to the object, or null, and releases it on destruction.
template <typename T>
class CComPtr
{
public:
    CComPtr() noexcept = default;

    // Adds a reference of its own and leaves the caller's alone; Attach is the way to take that
    // one over.
    CComPtr(T* object) noexcept : p(object)
    {
        if (p)
        {
            p->AddRef();
        }
    }

    CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(other.Detach()) {}

    template <typename Derived, typename = std::enable_if_t<std::is_convertible_v<Derived*, T*>>>
    CComPtr(const CComPtr<Derived>& other) noexcept : CComPtr(other.p)
    {}

    ~CComPtr() { Release(); }

    // The parameter already holds its own reference, by copy or by move. After the swap it carries
    // the old object away and releases it, so assigning a pointer to itself leaves the count as it
    // was.
    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(p, other.p);
        return *this;
    }

    // The raw pointer comes without a reference, and is good only while something else holds the
    // object.
    operator T*() const noexcept { return p; }
    T& operator*() const noexcept { return *p; }
    T* operator->() const noexcept { return p; }

    T** operator&() noexcept
    {
        Release();
        return &p;
    }

    void Release() noexcept { Attach(nullptr); }

    // Takes over the caller's reference.
    void Attach(T* object) noexcept
    {
        // The member changes before the old object is released, so code that runs during that
        // release already sees the new value.
        if (T* held = std::exchange(p, object))
        {
            held->Release();
        }
    }

    // Hands this pointer's reference to the caller.
    T* Detach() noexcept { return std::exchange(p, nullptr); }

    template <typename Base>
    HRESULT CopyTo(Base** out) const noexcept
    {
        // The temporary adds a reference and Detach passes it to the caller. A null pointer is
        // copied as null, with S_OK.
        RETURN_HR_IF(E_POINTER, !out);
        *out = CComPtr(p).Detach();
        return S_OK;
    }

    template <typename Other>
    HRESULT QueryInterface(Other** out) const noexcept
    {
        // With a null pointer, out is not written.
        return p ? p->QueryInterface(IID_PPV_ARGS(out)) : E_POINTER;
    }

    HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) noexcept
    {
        // The overloaded & releases the object held so far, so it is lost even if creation fails.
        return ::CoCreateInstance(classId, outer, context, __uuidof(T), reinterpret_cast<void**>(&*this));
    }

    T* p = nullptr;
};

// Asks an object for the interface T; null if the object is null or lacks it.
template <typename T>
class CComQIPtr : public CComPtr<T>
{
public:
    CComQIPtr() noexcept = default;

    template <typename Other>
    CComQIPtr(Other* object) noexcept
    {
        // Here p is the plain member, so & releases nothing; the base has just set it to null. The
        // reference from QueryInterface becomes this pointer's own.
        if (object && FAILED(object->QueryInterface(IID_PPV_ARGS(&this->p))))
        {
            // Whatever a failed call left here must not reach the destructor, which would release
            // it.
            this->p = nullptr;
        }
    }

    template <typename Other>
    CComQIPtr(const CComPtr<Other>& object) noexcept : CComQIPtr(object.p)
    {}
};
