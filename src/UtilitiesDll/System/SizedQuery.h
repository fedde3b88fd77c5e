// The system's calls that first say how large a buffer they need. Internal to nv-Utilities.
#pragma once

#include "Strings/ByteBuffer.h"
#include "kernel/Errors.h"

// `query` takes (BYTE* buffer, DWORD size, DWORD* needed). The record is empty after a failure.
bool QueryRecord(ByteBuffer& record, auto query)
{
    DWORD needed = 0;
    query(nullptr, 0, &needed);
    record.assign(needed, 0);
    if (needed == 0 || !query(record.data(), needed, &needed))
    {
        record.clear();
    }
    return !record.empty();
}

// `query` takes (LPWSTR buffer, DWORD* size). The name is empty after a failure.
CXString QueryName(auto query)
{
    DWORD size = 0;
    query(nullptr, &size);
    std::wstring name(size, 0);
    return query(name.data(), &size) ? CXString(name.data(), size) : CXString();
}
