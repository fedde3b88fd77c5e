// Runs a print job through a chain of filters, as the print filter pipeline does on Windows.
//
// Construct a Pipeline for a spooled job, add the filters in order, and Run it once. All filters are initialised first.
// Then each runs to its end on the calling thread, reading what the one before it left in a temporary file, so memory
// does not grow with the job. At the end every filter is shut down. The output appears at once when the job has
// succeeded, or waits among OutputFiles (OutputFiles.h) to appear with others.
#pragma once

#include "com/CComPtr.h"
#include "host/Spooler.h"
#include "pipeline/PipelineFilter.h"
#include "pipeline/PrintStreams.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace PlatformHost
{

class OutputFiles;

// What a filter reads and what it writes. A stream may hold an XPS package, so any kind can follow any other.
enum class FilterKind
{
    XpsToXps,
    XpsToStream,
    StreamToStream,
};

struct PipelineResult
{
    HRESULT status = S_OK;
    std::filesystem::path file; // on failure: the input or the output, whichever is at fault, or the file that could
                                // not be opened for want of descriptors (OpenFilesWatch.h), if there was one
    std::string reason;         // on failure: one clause in UTF-8, such as "no space left on device"
    bool isFromFilter = false;  // a filter failed for a reason of its own, which the pipeline cannot put into words
    bool leavesOutputsChanged = false; // on failure: files that were put in place are not all as they were
};

class NV_PLATFORM_API Pipeline
{
public:
    // The printer must outlive the pipeline. Throws std::invalid_argument if it has no such job.
    Pipeline(const ScopedPrinter& printer, DWORD jobId);
    ~Pipeline();

    // The bag that the filters get. It holds all the standard properties but the output file name.
    IPrintPipelinePropertyBag& Properties();

    void AddFilter(IPrintPipelineFilter* filter, FilterKind kind);

    // The output appears only when the whole job has succeeded. The first failure is the result, except that
    // a run in which memory ran out (see MemoryWatch.h) ends with E_OUTOFMEMORY, and one in which open files ran out
    // (OpenFilesWatch.h) with HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES), whatever the filters made of it.
    PipelineResult Run(const std::filesystem::path& input, const std::filesystem::path& output);

    // The same, but a job that has succeeded leaves the output among `outputs`, to appear when they are committed.
    // A job that fails takes it out of them.
    PipelineResult Run(const std::filesystem::path& input, const std::filesystem::path& output, OutputFiles& outputs);

    // Makes Run end with HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED). May be called from any thread.
    void Cancel();

private:
    PipelineResult RunInto(const std::filesystem::path& input, const std::filesystem::path& output,
                           OutputFiles* outputs);

    struct State;
    std::unique_ptr<State> m_state;
};

// The pipeline's own objects, for driving a class of the library without a whole pipeline.
NV_PLATFORM_API CComPtr<IPrintPipelinePropertyBag> CreatePipelinePropertyBag();
NV_PLATFORM_API CComPtr<IPrintReadStream> CreatePrintReadStream(std::string_view content);

} // namespace PlatformHost
