#include "print-job/PrintJob.h"

#include "common/FileError.h"
#include "host/Pipeline.h"
#include "kernel/Unicode.h"
#include "print-job/BuiltInFiles.h"
#include "print-job/JobFilter.h"
#include "print-job/SpoolFile.h"

#include <ostream>

using namespace PlatformHost;

namespace
{

PrinterDefinition LoadPrinter(const Options& options)
{
    try
    {
        return options.printer.empty() ? PrinterDefinition::FromFiles(BuiltInPrinterFile)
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

} // namespace

void RunPrintJob(const Options& options, std::ostream& summary)
{
    ScopedPrinter printer(LoadPrinter(options));
    const std::string jobName = NameOfJob(options);
    const DWORD jobId = printer.AddJob({Platform::FromUtf8(jobName), Platform::FromUtf8(options.user)});

    MakeFolder(options.outputFolder);
    const SpoolFile input(options);
    const std::filesystem::path output = options.outputFolder / "job.xps";

    CComPtr<JobFilter> filter;
    filter.Attach(new JobFilter(options));
    Pipeline pipeline(printer, jobId);
    pipeline.AddFilter(filter, FilterKind::XpsToXps);

    const PipelineResult result = pipeline.Run(input.Path(), output);
    if (FAILED(result.status))
    {
        throw result.isFromFilter && filter->Suspect() ? *filter->Suspect() : FileError(result.file, result.reason);
    }

    summary << "Job        " << jobName << ", for " << options.user << ", on " << Platform::ToUtf8(printer.Name())
            << '\n'
            << filter->Summary() << "Wrote      " << output.string() << '\n';
}
