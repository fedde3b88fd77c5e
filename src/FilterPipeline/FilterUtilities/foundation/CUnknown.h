// Reference counting for an object with exactly one COM interface. The object lives on the heap, starts with one
// reference for its maker, and deletes itself at the last Release.
#pragma once

#include "com/Unknown.h"
#include "foundation/Export.h"
#include "kernel/Threads.h"

template <typename Interface>
class NV_FILTER_UTILITIES_API CUnknown : public Interface
{
public:
    explicit CUnknown(REFIID interfaceId) : m_interfaceId(interfaceId) {}
    CUnknown(REFCLSID classId, REFIID interfaceId) : m_interfaceId(interfaceId), m_classId(classId) {}
    // A copy takes the reference count too.
    CUnknown(const CUnknown&) = default;
    CUnknown& operator=(const CUnknown&) = default;

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        RETURN_HR_IF(E_POINTER, !object);
        *object = nullptr;
        RETURN_HR_IF(E_NOINTERFACE, iid != IID_IUnknown && iid != m_interfaceId);
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return InterlockedIncrement(&m_referenceCount); }

    ULONG Release() override
    {
        const ULONG remaining = InterlockedDecrement(&m_referenceCount);
        if (remaining == 0)
        {
            delete this;
        }
        return remaining;
    }

    virtual ~CUnknown() = default;

    IID GetIID() const { return m_interfaceId; }
    void SetIID(REFIID interfaceId) { m_interfaceId = interfaceId; }
    CLSID GetCLSID() const { return m_classId; }
    void SetCLSID(REFCLSID classId) { m_classId = classId; }

private:
    ULONG m_referenceCount = 1;
    IID m_interfaceId;
    CLSID m_classId = GUID_NULL;
};
