// What the client side of the driver sends along with a job to the printing side: a list of numbered parameters, each
// a run of bytes or a text. docs/annotation-data.md has the format in which it travels.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/ByteBuffer.h"
#include "Strings/CXString.h"

#include <map>

class NV_UTILITIES_API ClientJobData2ReaderWriter
{
public:
    enum ParameterId : DWORD
    {
        ANNOTATION_STORE = 203,
        ANNOTATION_TIMESTAMP_TEXTS = 205,
        FAX_COVER_SHEET_TIMESTAMP_TEXTS = 207,
    };

    ClientJobData2ReaderWriter() = default;

    // Reads what GetBytes wrote. Damaged bytes give an empty list.
    explicit ClientJobData2ReaderWriter(const ByteBuffer& bytes);

    ByteBuffer GetBytes() const;

    // False, and `value` left alone, when there is no such parameter.
    bool GetByteBufferFromParameterList(ParameterId id, ByteBuffer& value) const;
    void AddOrReplaceByteBufferInParameterList(ParameterId id, const ByteBuffer& value);

    // Empty when there is no such parameter.
    CXString GetStringFromParameterList(ParameterId id) const;
    void AddOrReplaceStringInParameterList(ParameterId id, const CXString& value);

private:
    std::map<DWORD, ByteBuffer> m_parameters;
};
