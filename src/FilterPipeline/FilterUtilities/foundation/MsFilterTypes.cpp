#include "foundation/MsFilterTypes.h"

#include "LowLevelFacilities/Throw.h"
#include "foundation/Diagnostics.h"

MsHGlobalLock::MsHGlobalLock(HGLOBAL handle) : m_handle(handle), m_address(static_cast<BYTE*>(GlobalLock(handle)))
{
    THROW_HR_IF(GetLastError() == ERROR_SUCCESS ? E_FAIL : GetLastErrorAsHResult(), !m_address);
}

MsHGlobalLock::~MsHGlobalLock()
{
    GlobalUnlock(m_handle);
}

MsSafeHGlobal::MsSafeHGlobal(UINT flags, size_t size) : m_handle(GlobalAlloc(flags, size))
{
    THROW_HR_IF(E_OUTOFMEMORY, !m_handle);
}

MsSafeHGlobal::~MsSafeHGlobal()
{
    if (m_handle)
    {
        GlobalFree(m_handle);
    }
}

std::unique_ptr<MsHGlobalLock> MsSafeHGlobal::Lock()
{
    return std::make_unique<MsHGlobalLock>(m_handle);
}

CComPtr<IStream> MsSafeHGlobal::ConvertToIStream()
{
    CComPtr<IStream> stream;
    THROW_IF_FAILED(CreateStreamOnHGlobal(m_handle, TRUE, &stream));
    m_handle = nullptr;
    return stream;
}
