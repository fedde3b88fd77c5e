// Part names as COM objects. CoCreateInstance of CLSID_OpcFactory gives the factory.
#pragma once

#include "com/Bstr.h"
#include "com/CComPtr.h"
#include "opc/PartName.h"

struct NV_PLATFORM_API IOpcPartUri : IUnknown
{
    virtual HRESULT GetRawUri(BSTR* uri) = 0;
};
DECLARE_INTERFACE_ID(IOpcPartUri, IUnknown, "7d3babe7-88b2-46ba-85cb-4203cb016c87");

struct NV_PLATFORM_API IOpcFactory : IUnknown
{
    // A relative name is taken from the package root. A malformed one answers OPC_E_NONCONFORMING_URI.
    virtual HRESULT CreatePartUri(LPCWSTR uri, IOpcPartUri** partUri) = 0;
};
DECLARE_INTERFACE_ID(IOpcFactory, IUnknown, "6d0b4446-cd73-4ab3-94f4-8ccdf6116154");

inline constexpr CLSID CLSID_OpcFactory = MakeGuid("6b2d6ba0-9f3e-4f27-920b-313cc426a39e");

namespace Platform
{

// Between the COM objects and the names that the package classes use.
NV_PLATFORM_API CComPtr<IOpcPartUri> MakePartUri(const PartName& name);
NV_PLATFORM_API PartName NameOf(IOpcPartUri& uri);

} // namespace Platform
