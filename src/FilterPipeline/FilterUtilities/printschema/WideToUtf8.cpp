/*
 * Converts a borrowed string into a buffer that the converter owns, and passes that buffer to
 * WriteAllBytes.
 */
#include "printschema/WideToUtf8.h"

#include "LowLevelFacilities/Throw.h"
#include "kernel/Unicode.h"
#include "printschema/StreamWriting.h"

#include <limits>

CWideToUTF8::CWideToUTF8(const CXString* text) : m_text(text)
{
    THROW_HR_IF(E_POINTER, !text);
}

CWideToUTF8::~CWideToUTF8() = default;

HRESULT CWideToUTF8::GetBuffer(void** bytes, ULONG* count)
try
{
    RETURN_HR_IF(E_POINTER, !bytes || !count);

    // The old bytes go first, so pointers from an earlier call are dead even if this conversion
    // fails.
    FreeBuffer();
    m_utf8 = Platform::ToUtf8(m_text->View());
    RETURN_HR_IF(E_FAIL, m_utf8.empty() || m_utf8.size() > std::numeric_limits<ULONG>::max());

    *bytes = m_utf8.data();
    *count = static_cast<ULONG>(m_utf8.size());
    return S_OK;
}
catch (const std::bad_alloc&)
{
    return E_OUTOFMEMORY;
}

HRESULT CWideToUTF8::WriteToPrintStream(IPrintWriteStream* stream)
{
    RETURN_HR_IF(E_POINTER, !stream);

    void* bytes = nullptr;
    ULONG count = 0;
    RETURN_IF_FAILED(GetBuffer(&bytes, &count));
    return WriteAllBytes(*stream, bytes, count);
}

HRESULT CWideToUTF8::WriteToPrintStream(const CXString* text, IPrintWriteStream* stream)
{
    // A null text throws from the constructor, while a null stream is answered with E_POINTER.
    return CWideToUTF8(text).WriteToPrintStream(stream);
}

void CWideToUTF8::FreeBuffer()
{
    // The swap gives the memory back, where clear could keep the capacity.
    std::string().swap(m_utf8);
}
