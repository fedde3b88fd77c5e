#include "print-job/PrintJob.h"

#include "common/FileError.h"
#include "host/Pipeline.h"
#include "kernel/Unicode.h"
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

void MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    create_directories(folder, error);
    if (error)
    {
        throw FileError(folder, "cannot make the folder (" + error.message() + ")");
    }
}

// A pipeline has one output, so the second filter has a pipeline of its own, which reads what the first has written.
void WriteDeviceInstructions(const Options& options, const ScopedPrinter& printer, DWORD jobId,
                             const std::filesystem::path& filteredJob, const std::filesystem::path& output)
{
    CComPtr<DeviceFilter> filter;
    filter.Attach(new DeviceFilter(Families().at(options.family)));
    Pipeline pipeline(printer, jobId);
    pipeline.AddFilter(filter, FilterKind::XpsToStream);

    const PipelineResult result = pipeline.Run(filteredJob, output);
    if (FAILED(result.status))
    {
        throw filter->HasBadProductData() ? FileError(options.printer, "the printer's product PDL data is not valid")
                                          : FileError(result.file, result.reason);
    }
}

// Half of the output would pass for a success. A job that was filtered in place is the user's only copy, though.
void Withdraw(const Options& options, const std::filesystem::path& filteredJob) noexcept
{
    std::error_code ignored;
    if (!equivalent(filteredJob, options.job, ignored))
    {
        remove(filteredJob, ignored);
    }
}

} // namespace

void RunPrintJob(const Options& options, std::ostream& summary)
{
    ScopedPrinter printer(LoadPrinter(options));
    const std::string jobName = NameOfJob(options);
    const DWORD jobId = printer.AddJob({Platform::FromUtf8(jobName), Platform::FromUtf8(options.user)});

    MakeFolder(options.outputFolder);
    const SpoolFile input(options);
    const std::filesystem::path output = options.outputFolder / "job.xps";
    const std::filesystem::path instructions = options.outputFolder / "job.prn";

    CComPtr<JobFilter> filter;
    filter.Attach(new JobFilter(options));
    Pipeline pipeline(printer, jobId);
    pipeline.AddFilter(filter, FilterKind::XpsToXps);

    const PipelineResult result = pipeline.Run(input.Path(), output);
    if (FAILED(result.status))
    {
        throw result.isFromFilter && filter->Suspect() ? *filter->Suspect() : FileError(result.file, result.reason);
    }

    // The summary is made first, so that nothing can fail once both files are there.
    std::ostringstream text;
    text.exceptions(std::ios::badbit);
    try
    {
        text << "Job        " << jobName << ", for " << options.user << ", on " << Platform::ToUtf8(printer.Name())
             << '\n'
             << filter->Summary() << "Wrote      " << output.string() << " and " << instructions.string() << " ("
             << options.family << ")\n";
        WriteDeviceInstructions(options, printer, jobId, output, instructions);
    }
    catch (...)
    {
        Withdraw(options, output);
        throw;
    }
    summary << text.view();
}
