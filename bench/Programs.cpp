/*
 * Times whole programs, run through the shell on a generated job, so the start of the processes
 * counts too. RunOnJob writes the job before the clock starts and returns what the command left on
 * standard error, from which PrintPages reads the peak memory.
 */
#include "Jobs.h"
#include "support/Files.h"

#include <benchmark/benchmark.h>

using benchmark::State;

namespace
{

// Times a command in a folder that holds a job of that many pages as in.xps, and answers what it printed.
std::string RunOnJob(State& state, int pages, const std::string& command)
{
    const TemporaryFolder folder;
    JobWithSharedTickets(pages).WriteTo(folder / "in.xps");

    CommandResult result{};
    while (state.KeepRunning())
    {
        result = RunCommand("cd '" + folder.Path().string() + "' && PATH='" NV_PROGRAMS "':$PATH && " + command);
    }
    if (result.status != 0)
    {
        state.SkipWithError(result.errors.c_str());
    }
    return result.errors;
}

void StampXps(State& state)
{
    RunOnJob(state, 1000, "stamp-xps in.xps out.xps --text Confidential");
}

void UnzipAndZip(State& state)
{
    RunOnJob(state, 1000, "unzip -q in.xps -d parts && cd parts && zip -qr ../out.xps .");
}

void PrintPages(State& state, int pages)
{
    const std::string peakKiB = RunOnJob(state, pages, "env time -f %M print-job --in in.xps --stamp Draft --out .");
    // GNU time writes the peak resident size in KiB to standard error, so 153600 becomes 150 MiB.
    // atof reads only a leading number, so print-job must not write there before it.
    state.counters["PeakMiB"] = std::atof(peakKiB.c_str()) / 1024;
}

void PrintOneThousandPages(State& state)
{
    PrintPages(state, 1000);
}

void PrintTenThousandPages(State& state)
{
    PrintPages(state, 10000);
}

} // namespace

// One iteration for each of these, as a second in the same folder would meet the first one's
// output; a repetition calls the function again and gets a new folder.
BENCHMARK(StampXps)->Iterations(1);
BENCHMARK(UnzipAndZip)->Iterations(1);
BENCHMARK(PrintOneThousandPages)->Iterations(1);
BENCHMARK(PrintTenThousandPages)->Iterations(1);
