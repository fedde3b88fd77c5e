// Owners of Windows resources. Each acquires in its constructor, throws CPComException if it cannot, and releases
// in its destructor. None is shared between threads.
#pragma once

#include "com/CComPtr.h"
#include "com/Stream.h"
#include "com/Variant.h"
#include "foundation/Export.h"
#include "foundation/MsSafeCoinit.h"
#include "foundation/MsSafeHPTProvider.h"
#include "kernel/GlobalMemory.h"

#include <memory>

// One lock on a block that someone else owns.
class NV_FILTER_UTILITIES_API MsHGlobalLock
{
public:
    explicit MsHGlobalLock(HGLOBAL handle);
    MsHGlobalLock(const MsHGlobalLock&) = delete;
    MsHGlobalLock& operator=(const MsHGlobalLock&) = delete;
    ~MsHGlobalLock();

    BYTE* GetAddress() const { return m_address; }

private:
    HGLOBAL m_handle;
    BYTE* m_address;
};

class NV_FILTER_UTILITIES_API MsSafeHGlobal
{
public:
    MsSafeHGlobal(UINT flags, size_t size);
    MsSafeHGlobal(const MsSafeHGlobal&) = delete;
    MsSafeHGlobal& operator=(const MsSafeHGlobal&) = delete;
    virtual ~MsSafeHGlobal();

    operator void*() const { return m_handle; }

    std::unique_ptr<MsHGlobalLock> Lock();

    // Gives the block to a new stream, which frees it. After a failure this object still holds it.
    CComPtr<IStream> ConvertToIStream();

private:
    HGLOBAL m_handle;
};

class NV_FILTER_UTILITIES_API MsSafeVariant : public VARIANT
{
public:
    MsSafeVariant() { VariantInit(this); }
    MsSafeVariant(const MsSafeVariant&) = delete;
    MsSafeVariant& operator=(const MsSafeVariant&) = delete;
    ~MsSafeVariant() { VariantClear(this); }
};
