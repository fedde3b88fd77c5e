// IUnknown, and how an interface gets its identifier.
#pragma once

#include "kernel/Errors.h"
#include "kernel/Guid.h"

#include <type_traits>

struct NV_PLATFORM_API IUnknown
{
    // On success the object has gained a reference, which the caller must give back with Release.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    // Returns the references that remain. At 0 a ComObject has deleted itself, so the pointer must
    // not be used again.
    virtual ULONG Release() = 0;
};

// Has no general definition, so asking for the identifier of an undeclared interface does not
// compile.
template <typename Interface>
struct InterfaceTraits;

// Follows an interface, in the global namespace: gives it IID_<Interface>, __uuidof and IID_PPV_ARGS.
#define DECLARE_INTERFACE_ID(Interface, BaseInterface, text)                                                           \
    inline constexpr IID IID_##Interface = MakeGuid(text);                                                             \
    template <>                                                                                                        \
    struct InterfaceTraits<Interface>                                                                                  \
    {                                                                                                                  \
        using Base = BaseInterface;                                                                                    \
        static constexpr const IID& kId = IID_##Interface;                                                             \
    }

#define __uuidof(Interface) InterfaceTraits<Interface>::kId
// Derives the identifier from the pointer's own type, so the two cannot disagree: an `IStream**`
// yields IStream's identifier.
#define IID_PPV_ARGS(out) __uuidof(std::remove_reference_t<decltype(**(out))>), reinterpret_cast<void**>(out)

// `void` marks the root. ComObject::Offer stops at IUnknown and does not follow this base.
DECLARE_INTERFACE_ID(IUnknown, void, "00000000-0000-0000-c000-000000000046");
