#include "print-job/PrintJob.h"

#include "common/FileError.h"
#include "host/OutputFiles.h"
#include "host/StopSignals.h"
#include "kernel/Unicode.h"
#include "opc/PlacementError.h"
#include "print-job/BuiltInFiles.h"
#include "print-job/DeviceFilter.h"
#include "print-job/JobFilter.h"
#include "print-job/SpoolFile.h"

#include <sstream>

using namespace PlatformHost;

namespace
{

PrinterDefinition LoadPrinter(const Options& options)
{
    try
    {
        return options.printer.empty() ? BuiltInPrinter(options.family)
                                       : PrinterDefinition::FromFolder(options.printer);
    }
    catch (const std::runtime_error& error)
    {
        throw FileError(options.printer, error.what());
    }
}

std::string NameOfJob(const Options& options)
{
    if (!options.jobName.empty())
    {
        return options.jobName;
    }
    return options.job.empty() ? "Filter tour" : options.job.stem().string();
}

// Its folder, and those above it, are made where they are missing; the set removes them again unless it is committed.
void Hold(OutputFiles& outputs, const std::filesystem::path& file)
{
    try
    {
        outputs.Add(file);
    }
    catch (const Platform::PlacementError& error)
    {
        throw FileError(error.Output(), error.what());
    }
}

// Runs one filter on `input` into `output`, which waits among `outputs`. A stop signal cancels the run.
template <typename Filter>
PipelineResult RunFilter(const ScopedPrinter& printer, DWORD jobId, Filter& filter, FilterKind kind,
                         const std::filesystem::path& input, const std::filesystem::path& output, OutputFiles& outputs)
{
    Pipeline pipeline(printer, jobId);
    pipeline.AddFilter(&filter, kind);
    const ScopedStopHandler stop([&pipeline] { pipeline.Cancel(); });
    return pipeline.Run(input, output, outputs);
}

// A pipeline has one output, so the second filter has a pipeline of its own, which reads what the first has written.
void WriteDeviceInstructions(const Options& options, const ScopedPrinter& printer, DWORD jobId,
                             const std::filesystem::path& filteredJob, const std::filesystem::path& output,
                             OutputFiles& outputs)
{
    CComPtr<DeviceFilter> filter;
    filter.Attach(new DeviceFilter(Families().at(options.family)));
    const PipelineResult result = RunFilter(printer, jobId, *filter, FilterKind::XpsToStream,
                                            outputs.TemporaryFileOf(filteredJob), output, outputs);
    if (FAILED(result.status))
    {
        // What the pipeline read has not got its name yet.
        const bool isFilteredJob = result.file == outputs.TemporaryFileOf(filteredJob);
        throw filter->HasBadProductData() ? FileError(options.printer, "the printer's product PDL data is not valid")
                                          : FileError(isFilteredJob ? filteredJob : result.file, result.reason);
    }
}

// Both files appear together, after the last step that can fail but for their moves, or the folder stays as it was,
// but where a move could not be taken back, as the failure then says.
void PutInPlace(OutputFiles& outputs)
{
    if (const PipelineResult result = outputs.Commit(); FAILED(result.status))
    {
        throw FileError(result.file, result.reason, result.leavesOutputsChanged);
    }
}

} // namespace

void RunPrintJob(const Options& options, std::ostream& summary)
{
    ScopedPrinter printer(LoadPrinter(options));
    const std::string jobName = NameOfJob(options);
    const DWORD jobId = printer.AddJob({Platform::FromUtf8(jobName), Platform::FromUtf8(options.user)});

    const std::filesystem::path output = options.outputFolder / "job.xps";
    const std::filesystem::path instructions = options.outputFolder / "job.prn";
    OutputFiles outputs(OutputFiles::MissingFolders::Make);
    Hold(outputs, output);
    const SpoolFile input(options, output, outputs.TemporaryFileOf(output).parent_path());

    CComPtr<JobFilter> filter;
    filter.Attach(new JobFilter(options));
    const PipelineResult result =
        RunFilter(printer, jobId, *filter, FilterKind::XpsToXps, input.Path(), output, outputs);
    if (FAILED(result.status))
    {
        throw result.isFromFilter && filter->Suspect() ? *filter->Suspect() : FileError(result.file, result.reason);
    }
    WriteDeviceInstructions(options, printer, jobId, output, instructions, outputs);

    // The summary is made first, so that nothing can fail once both files are there.
    std::ostringstream text;
    text.exceptions(std::ios::badbit);
    text << "Job        " << jobName << ", for " << options.user << ", on " << Platform::ToUtf8(printer.Name()) << '\n'
         << filter->Summary() << "Wrote      " << output.string() << " and " << instructions.string() << " ("
         << options.family << ")\n";
    PutInPlace(outputs);
    summary << text.view();
}
