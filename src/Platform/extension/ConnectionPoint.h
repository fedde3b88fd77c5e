// Connection points: how a client hands an object the sink on which it wants that object's events.
#pragma once

#include "com/Unknown.h"

constexpr HRESULT CONNECT_E_NOCONNECTION = HRESULT(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = HRESULT(0x80040202);

struct NV_PLATFORM_API IConnectionPoint : IUnknown
{
    // Holds a reference to the sink until Unadvise is given the cookie, which is never 0.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
};
DECLARE_INTERFACE_ID(IConnectionPoint, IUnknown, "b196b286-bab4-101a-b69c-00aa00341d07");

struct NV_PLATFORM_API IConnectionPointContainer : IUnknown
{
    virtual HRESULT FindConnectionPoint(REFIID events, IConnectionPoint** point) = 0;
};
DECLARE_INTERFACE_ID(IConnectionPointContainer, IUnknown, "b196b284-bab4-101a-b69c-00aa00341d07");
