/*
 * Answers the spooler's calls from the list of installed printers. OpenPrinterW turns a name into
 * a handle; GetPrinterW and GetJobW resolve it through BeginQuery and then lay out their record
 * with a RecordWriter. One pass both fills the buffer and counts the bytes needed, so a caller can
 * ask for the size first and call again with enough room.
 */
#include "spooler/Spooler.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "spooler/Printers.h"

#include <cstring>

using namespace Platform;

namespace
{

// Lays a record and what it points to into a buffer, and counts the room that all of it needs.
template <typename Record>
class RecordWriter
{
public:
    // Without a buffer the size counts as 0: nothing is copied, but the count still runs to the
    // full need.
    RecordWriter(BYTE* buffer, DWORD size) : m_buffer(buffer), m_size(buffer ? size : 0) {}

    // Both answer null for what is empty.
    LPWSTR Add(const std::wstring& text)
    {
        return text.empty() ? nullptr : static_cast<LPWSTR>(Add(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    }

    void* Add(const void* bytes, size_t count)
    {
        // Rounds up to the record's alignment, which keeps the record's pointers to wider data
        // aligned: with alignment 8 and 41 bytes used, the next block starts at 48. m_used grows
        // even when the block does not fit, or `needed` would come out too small.
        const size_t start = (m_used + alignof(Record) - 1) / alignof(Record) * alignof(Record);
        m_used = start + count;
        return count != 0 && m_used <= m_size ? std::memcpy(m_buffer + start, bytes, count) : nullptr;
    }

    BOOL Finish(const Record& record, DWORD& needed)
    {
        needed = DWORD(m_used);
        if (m_used > m_size)
        {
            return FailWith(ERROR_INSUFFICIENT_BUFFER, FALSE);
        }
        // The record goes to the front, which m_used has kept free from the start. It is written
        // only if everything fitted, so its pointers are never null for lack of room.
        new (m_buffer) Record(record);
        return TRUE;
    }

private:
    BYTE* m_buffer;
    size_t m_size;
    size_t m_used = sizeof(Record);
};

// Zeroes `needed` before the handle and the level are tested, so a failure there reports 0. A bad
// handle is reported before an unknown level.
std::shared_ptr<InstalledPrinter> BeginQuery(const char* call, HANDLE handle, bool knownLevel, DWORD* needed)
{
    Check(RunCallHook(call));
    Check(needed ? S_OK : E_INVALIDARG);
    *needed = 0;
    std::shared_ptr<InstalledPrinter> printer = FromHandle<InstalledPrinter>(handle);
    Check(!printer ? E_HANDLE : !knownLevel ? HRESULT_FROM_WIN32(ERROR_INVALID_LEVEL) : S_OK);
    return printer;
}

} // namespace

BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, void* defaults) noexcept
{
    const std::shared_ptr<InstalledPrinter> found = FindPrinter(name);
    if (!found || !printer || defaults)
    {
        // An unknown name takes precedence over the other bad arguments.
        return FailWith(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_PRINTER_NAME, FALSE);
    }
    return GuardLastError(FALSE, [&] {
        *printer = OpenHandle(found);
        return TRUE;
    });
}

BOOL ClosePrinter(HANDLE printer) noexcept
{
    // The type is checked first, so that a handle to some other kind of object is not closed here.
    return CloseHandle(FromHandle<InstalledPrinter>(printer) ? printer : nullptr);
}

BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) noexcept
{
    return GuardLastError(FALSE, [&] {
        const auto found = BeginQuery("GetPrinterW", printer, level == 2, needed);
        const PlatformHost::PrinterDefinition& definition = found->definition;
        RecordWriter<PRINTER_INFO_2W> writer(buffer, size);
        return writer.Finish(
            {writer.Add(definition.name), writer.Add(definition.port), writer.Add(definition.separatorPageFile)},
            *needed);
    });
}

BOOL GetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) noexcept
{
    return GuardLastError(FALSE, [&] {
        const auto found = BeginQuery("GetJobW", printer, level == 1 || level == 2, needed);
        const std::optional<PlatformHost::JobDefinition> job = found->FindJob(jobId);
        Check(job ? S_OK : E_INVALIDARG);

        RecordWriter<JOB_INFO_2W> writer(buffer, size);
        // Both levels write a JOB_INFO_2W, whose base is the level 1 record. At level 1 pDevMode
        // is null, and `needed` still includes its room.
        const JOB_INFO_1W common{jobId, writer.Add(found->definition.name), writer.Add(job->user),
                                 writer.Add(job->name), *job->submitted};
        void* devMode = level == 2 ? writer.Add(job->devMode.data(), job->devMode.size()) : nullptr;
        return writer.Finish({common, static_cast<DEVMODEW*>(devMode)}, *needed);
    });
}
