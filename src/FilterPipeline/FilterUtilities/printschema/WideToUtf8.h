// Converts a wide string to UTF-8, without a byte-order mark or a terminator, and writes it to a print stream.
//
// The string stays the caller's, must outlive the converter, and is read anew by every conversion. An empty string
// cannot be converted: the answer is E_FAIL.
#pragma once

#include "Strings/CXString.h"
#include "foundation/Export.h"
#include "pipeline/PrintStreams.h"

#include <string>

class NV_FILTER_UTILITIES_API CWideToUTF8
{
public:
    // Throws E_POINTER for a null text.
    explicit CWideToUTF8(const CXString* text);
    CWideToUTF8(const CWideToUTF8&) = default;
    CWideToUTF8& operator=(const CWideToUTF8&) = default;
    virtual ~CWideToUTF8();

    // The bytes belong to this object, and are valid until its next conversion.
    HRESULT GetBuffer(void** bytes, ULONG* count);

    HRESULT WriteToPrintStream(IPrintWriteStream* stream);
    static HRESULT WriteToPrintStream(const CXString* text, IPrintWriteStream* stream);

private:
    void FreeBuffer();

    const CXString* m_text;
    std::string m_utf8;
};
