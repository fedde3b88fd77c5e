#include "print-job/PrintJob.h"

#include "common/FileError.h"
#include "host/OutputFiles.h"
#include "host/StopSignals.h"
#include "kernel/Unicode.h"
#include "opc/PackageError.h"
#include "print-job/BuiltInFiles.h"
#include "print-job/DeviceFilter.h"
#include "print-job/JobFilter.h"
#include "print-job/SpoolFile.h"

#include <algorithm>
#include <sstream>
#include <vector>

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

// The folders that a run makes for its output, which are gone again unless the run keeps them. One that another run
// has put a file in meanwhile stays.
class NewFolders
{
public:
    explicit NewFolders(const std::filesystem::path& folder) : m_folder(folder) { Make(); }

    NewFolders(const NewFolders&) = delete;
    NewFolders& operator=(const NewFolders&) = delete;

    ~NewFolders()
    {
        std::error_code ignored;
        for (const std::filesystem::path& level : m_made) // the deepest first
        {
            remove(level, ignored);
        }
    }

    // Puts the temporary file of `file` among `outputs`, in the folder, which then stays while another run that fails
    // removes what it made. Such a run may have removed the folder before, after this one found or made it: it is
    // made again then.
    void Hold(OutputFiles& outputs, const std::filesystem::path& file)
    {
        constexpr int kAttempts = 10;
        for (int attempt = 1;; ++attempt)
        {
            try
            {
                outputs.Add(file);
                return;
            }
            catch (const Platform::PackageError& error)
            {
                if (std::error_code ignored; attempt == kAttempts || is_directory(m_folder, ignored))
                {
                    throw FileError(file, error.what());
                }
            }
            Make();
        }
    }

    void Keep() noexcept { m_made.clear(); }

private:
    void Make()
    {
        std::error_code error;
        for (std::filesystem::path level = m_folder; !level.empty() && !exists(level, error) && !error;
             level = level.parent_path())
        {
            if (std::find(m_made.begin(), m_made.end(), level) == m_made.end())
            {
                m_made.push_back(level);
            }
        }
        create_directories(m_folder, error);
        if (error)
        {
            throw FileError(m_folder, "cannot make the folder (" + error.message() + ")");
        }
    }

    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_made;
};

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

// Both files appear together, after the last step that can fail but for their moves, or the folder stays as it was.
void PutInPlace(OutputFiles& outputs)
{
    if (const PipelineResult result = outputs.Commit(); FAILED(result.status))
    {
        throw FileError(result.file, result.reason);
    }
}

} // namespace

void RunPrintJob(const Options& options, std::ostream& summary)
{
    ScopedPrinter printer(LoadPrinter(options));
    const std::string jobName = NameOfJob(options);
    const DWORD jobId = printer.AddJob({Platform::FromUtf8(jobName), Platform::FromUtf8(options.user)});

    NewFolders folders(options.outputFolder);
    const std::filesystem::path output = options.outputFolder / "job.xps";
    const std::filesystem::path instructions = options.outputFolder / "job.prn";
    OutputFiles outputs;
    folders.Hold(outputs, output);
    const SpoolFile input(options);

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
    folders.Keep();
    summary << text.view();
}
