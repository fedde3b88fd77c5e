/*
 * Passes a job's file through its filters in the order they were added, each reading the temporary
 * file that the one before it wrote. The constructor fills the property bag that the stages
 * receive, and AddFilter puts a filter both in the list to run and under the job control. RunInto
 * drives the stages under that control's Watch, so that failures meet in one place, and turns the
 * outcome into a result. A run that had filters shuts them down and releases them, so they must be
 * added again before another.
 */
#include "host/Pipeline.h"

#include "host/Identity.h"
#include "host/MemoryWatch.h"
#include "host/OpenFilesWatch.h"
#include "host/OutputFiles.h"
#include "pipeline/Stage.h"
#include "spooler/Printers.h"
#include "tickets/PrinterDescription.h"

#include <deque>

using namespace Platform;

namespace PlatformHost
{
namespace
{

// Filters are initialised and shut down in an apartment: the thread's own, or else the multithreaded one.
class Apartment
{
public:
    Apartment() = default;
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    ~Apartment()
    {
        if (m_isEntered)
        {
            CoUninitialize();
        }
    }

private:
    // Every success has to be balanced by CoUninitialize, also S_FALSE, which says that the thread
    // was already in this kind of apartment. On a single-threaded apartment the call fails with
    // RPC_E_CHANGED_MODE; that apartment is then used as it is and must not be left here.
    const bool m_isEntered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
};

JobDefinition FindJob(const InstalledPrinter& printer, DWORD jobId)
{
    std::optional<JobDefinition> job = printer.FindJob(jobId);
    if (!job)
    {
        throw std::invalid_argument("the printer has no job " + std::to_string(jobId));
    }
    return *job;
}

// Filters look settings up in the merged tickets under this ticket's prefixes, so it gets those of the provider.
std::string UserTicketOf(const PrinterDefinition& printer)
try
{
    const Tickets::PrinterDescription description(printer.printCapabilities, printer.defaultTicket);
    return description.TicketXml(description.Defaults());
}
catch (const Failure&)
{
    // Such a printer fails the filters that open its provider, and no others.
    return printer.defaultTicket;
}

// Carries the handle as a bare pointer. Clearing the variant does not close it, so the handle's
// owner must outlive its use by the filters.
CComVariant HandleValue(HANDLE handle)
{
    CComVariant value;
    value.vt = VT_BYREF;
    value.byref = handle;
    return value;
}

} // namespace

struct Pipeline::State
{
    struct Filter
    {
        CComPtr<IPrintPipelineFilter> object;
        FilterKind kind;
    };

    explicit State(const JobDefinition& job) : token(job.user, job.domain) {}

    // The last filter writes `output`, which is put in place unless it is one of `outputs`.
    void RunStages(const std::filesystem::path& input, const std::filesystem::path& output, OutputFiles* outputs,
                   const MemoryWatch& memory, const OpenFilesWatch& openFiles) const
    {
        // A deque leaves the other stages where they are when one is added at the back or taken
        // from the front.
        std::deque<Stage> stages;
        for (const Filter& filter : filters)
        {
            Check(control->Status());
            // Compares addresses and not filters, so a filter object that was added twice counts
            // as last only in its last place.
            const bool isLast = &filter == &filters.back();
            // With `outputs`, the last stage writes to a file that is put in place by a later
            // Commit. Every other stage gets a temporary file of its own.
            stages.emplace_back(*filter.object, filter.kind, *properties, *control,
                                isLast && outputs ? outputs->Hold(output) : std::make_shared<TemporaryFile>(output));
        }

        stages.front().Run(input);
        // With three stages, the second reads the first's output and the first is dropped; then
        // the third reads the second's output and the second is dropped. The last stage remains at
        // the front, and its output is the result.
        for (; stages.size() > 1; stages.pop_front())
        {
            stages[1].Run(stages[0].Output().Path());
        }

        // A run without an exception is not yet a success: a failure may have been recorded, or
        // memory or files have run out, without the stage reporting it. These checks come before
        // the move, so that such output does not reach its final path.
        Check(control->Status());
        Check(memory.HasRunOut() ? E_OUTOFMEMORY : S_OK);
        Check(openFiles.HasRunOut() ? HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES) : S_OK);
        if (!outputs)
        {
            stages.front().Output().MoveTo(output);
        }
    }

    // Declared first and so destroyed last, since the property bag holds this token's handle
    // without owning it.
    const UserToken token;
    const CComPtr<IPrintPipelinePropertyBag> properties = CreatePipelinePropertyBag();
    const CComPtr<JobControl> control = Make<JobControl>();
    std::vector<Filter> filters;
};

Pipeline::Pipeline(const ScopedPrinter& printer, DWORD jobId)
{
    const std::shared_ptr<InstalledPrinter> installed = FindPrinter(printer.Name().c_str());
    m_state = std::make_unique<State>(FindJob(*installed, jobId));

    const std::string ticket = UserTicketOf(installed->definition);
    const std::pair<const wchar_t*, CComVariant> standardProperties[] = {
        {XPS_FP_PRINTER_NAME, printer.Name().c_str()},
        {XPS_FP_PRINTER_HANDLE, HandleValue(printer.Handle())},
        {XPS_FP_USER_TOKEN, HandleValue(m_state->token.Handle())},
        {XPS_FP_JOB_ID, jobId},
        {XPS_FP_USER_PRINT_TICKET, MakeReadStreamFactory({ticket.begin(), ticket.end()}).p},
        {XPS_FP_DRIVER_PROPERTY_BAG, &printer.DriverBag()},
        {XPS_FP_QUEUE_PROPERTY_BAG, &printer.QueueBag()},
    };
    // These names are taken from here on, so a caller that adds one of them to Properties gets
    // ERROR_ALREADY_EXISTS.
    for (const auto& [name, value] : standardProperties)
    {
        Check(m_state->properties->AddProperty(name, &value));
    }
}

Pipeline::~Pipeline() = default;

IPrintPipelinePropertyBag& Pipeline::Properties()
{
    return *m_state->properties;
}

void Pipeline::AddFilter(IPrintPipelineFilter* filter, FilterKind kind)
{
    m_state->filters.push_back({filter, kind});
    m_state->control->Enlist(filter);
}

PipelineResult Pipeline::Run(const std::filesystem::path& input, const std::filesystem::path& output)
{
    return RunInto(input, output, nullptr);
}

PipelineResult Pipeline::Run(const std::filesystem::path& input, const std::filesystem::path& output,
                             OutputFiles& outputs)
{
    return RunInto(input, output, &outputs);
}

PipelineResult Pipeline::RunInto(const std::filesystem::path& input, const std::filesystem::path& output,
                                 OutputFiles* outputs)
{
    if (m_state->filters.empty())
    {
        return {E_UNEXPECTED, input, "the pipeline has no filter to run"};
    }

    // The two watches start before any stage is set up and last until the result is chosen. The
    // apartment likewise lasts until the filters have been shut down and released.
    const MemoryWatch memory;
    const OpenFilesWatch openFiles;
    const Apartment apartment;
    JobControl& control = *m_state->control;
    const HRESULT status = control.Watch([&] {
        m_state->RunStages(input, output, outputs, memory, openFiles);
        return S_OK;
    });
    // Done after success and failure alike. The control and the list each hold a reference to
    // every filter, and both are given up here.
    control.ShutDownFilters();
    m_state->filters.clear();
    if (SUCCEEDED(status))
    {
        return {};
    }
    if (outputs)
    {
        // Takes the unfinished file off the list, so that a later Commit of the other outputs does
        // not put it in place.
        outputs->Drop(output);
    }

    // A filter that was short of memory, or of open files, may well have blamed the job.
    if (memory.HasRunOut())
    {
        return {E_OUTOFMEMORY, input, "out of memory"};
    }
    if (openFiles.HasRunOut())
    {
        return {HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES), openFiles.File(), openFiles.Reason()};
    }
    return control.Describe(input, output);
}

void Pipeline::Cancel()
{
    // Takes the same way as a filter that ends the job, and so may come from another thread during
    // Run.
    m_state->control->RequestShutdown(kJobCancelled, nullptr);
}

} // namespace PlatformHost
