// What the spooler knows of a job.
#pragma once

#include "Strings/ByteBuffer.h"
#include "spooler/Spooler.h"

class NV_UTILITIES_API PrintJob
{
public:
    // Level 1 lacks the DEVMODE of level 2. The record is this object's until its next call; null on failure,
    // which is reported if `reportFailure`.
    const JOB_INFO_2W* GetJobInfo(HANDLE printer, DWORD jobId, DWORD level, bool reportFailure);

private:
    ByteBuffer m_record;
};
