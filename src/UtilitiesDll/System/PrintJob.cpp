#include "System/PrintJob.h"

#include "LowLevelFacilities/DebugUtilities.h"
#include "LowLevelFacilities/InternalNoravCP.h"
#include "System/SizedQuery.h"

const JOB_INFO_2W* PrintJob::GetJobInfo(HANDLE printer, DWORD jobId, DWORD level, bool reportFailure)
{
    const auto query = [&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetJobW(printer, jobId, level, buffer, size, needed);
    };
    if (QueryRecord(m_record, query))
    {
        return reinterpret_cast<const JOB_INFO_2W*>(m_record.data());
    }
    if (reportFailure)
    {
        DebugUtilities::reportErrorForLowLevelUtilities(
            InternalNoravCP::formatToStdString("Job %u cannot be read (error %u).", jobId, GetLastError()), "PrintJob");
    }
    return nullptr;
}
