// Says what a thread is doing, for the reports of exceptions caught meanwhile.
#pragma once

#include "LowLevelFacilities/DebugContext.h"

struct ExecutionContextEntry
{
    UINT32 id;
    DebugContextCopy context;
    std::string text;
};

// Keeps its entry open on the calling thread. It lives on the stack.
class NV_UTILITIES_API ExecutionContextLifetime
{
public:
    explicit ExecutionContextLifetime(ExecutionContextEntry entry) noexcept;
    ExecutionContextLifetime(const ExecutionContextLifetime&) = delete;
    ExecutionContextLifetime& operator=(const ExecutionContextLifetime&) = delete;
    ~ExecutionContextLifetime();

    // Innermost first; empty when none is open.
    static std::string DescribeOpenRecords();

private:
    ExecutionContextEntry m_entry;
    const ExecutionContextLifetime* m_outer;
};
