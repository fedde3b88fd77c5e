// Times each of ours beside its yardstick in one run, and prints the ratios. A miss is printed, not failed.
#include "foundation/MsSafeCoinit.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace
{

// The two names are those of registered benchmark functions, and the target is the highest ratio
// that still passes. A row is printed only if both of its benchmarks ran, so a run narrowed by a
// filter shows fewer rows.
constexpr struct
{
    const char* title;
    const char* ours;
    const char* yardstick;
    double target;
} kRatios[] = {
    {"A PJL line : snprintf", "FormatPjlLine", "SnprintfPjlLine", 1.5},
    {"A dictionary look-up : std::unordered_map", "DictionaryLookUp", "UnorderedMapLookUp", 1.5},
    {"One page's road : one parse of its ticket", "PageRoad", "TicketParse", 10},
    {"stamp-xps on 1,000 pages : unzip and zip", "StampXps", "UnzipAndZip", 2},
    {"print-job on 10,000 pages : on 1,000", "PrintTenThousandPages", "PrintOneThousandPages", 12},
};
constexpr double kMemoryTargetInMiB = 150;

// Keeps each benchmark's fastest repetition, which the machine's other work has disturbed least.
class RatioReporter final : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
            {
                std::fprintf(stderr, "%s: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
                // Makes the program's exit status 1, while the remaining runs are still noted and
                // printed.
                m_failed = true;
            }
            else if (run.run_type == Run::RT_Iteration)
            {
                // Repetitions also deliver aggregates such as the mean and the standard deviation.
                // Noted as times, a small deviation would pass for the fastest repetition.
                Note(run);
            }
        }
    }

    void Finalize() override
    {
        std::printf("%-45s %14s %14s %7s %7s\n", "", "ours, us", "yardstick, us", "ratio", "target");
        for (const auto& [title, ours, yardstick, target] : kRatios)
        {
            // Without this check, operator[] would insert a time of zero for a benchmark that did
            // not run, and the ratio would be worthless.
            if (m_microseconds.contains(ours) && m_microseconds.contains(yardstick))
            {
                const double ratio = m_microseconds[ours] / m_microseconds[yardstick];
                std::printf("%-45s %14.4f %14.4f %7.2f %7.1f%s\n", title, m_microseconds[ours],
                            m_microseconds[yardstick], ratio, target, ratio > target ? "  MISSED" : "");
            }
        }
        // Zero means that no run brought a PeakMiB counter, so there is nothing to hold against
        // the target.
        if (m_peakMiB > 0)
        {
            std::printf("%-75s %7.0f %7.0f%s\n", "print-job's peak memory, MiB", m_peakMiB, kMemoryTargetInMiB,
                        m_peakMiB > kMemoryTargetInMiB ? "  MISSED" : "");
        }
    }

    bool HasFailed() const { return m_failed; }

private:
    void Note(const Run& run)
    {
        // The accumulated time is in seconds over all iterations: 0.5 s for 1,000,000 iterations
        // makes 0.5 microseconds.
        const double microseconds = run.real_accumulated_time * 1e6 / double(run.iterations);
        // The first repetition inserts its own time, which the minimum then leaves alone; for
        // later ones try_emplace returns the stored time, and the minimum can lower it.
        double& fastest = m_microseconds.try_emplace(run.run_name.function_name, microseconds).first->second;
        fastest = std::min(fastest, microseconds);
        if (const auto peak = run.counters.find("PeakMiB"); peak != run.counters.end())
        {
            // Unlike the times, the peak keeps its highest value, over all repetitions and all
            // benchmarks that report one.
            m_peakMiB = std::max<double>(m_peakMiB, peak->second);
        }
    }

    std::map<std::string, double> m_microseconds;
    double m_peakMiB = 0;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving";
    // The program's name has to come first, as Initialize skips it. The caller's arguments follow
    // the two defaults, so that --benchmark_repetitions=1 on the command line wins over the 5
    // here.
    std::vector<char*> arguments{argv[0], repetitions, interleaving};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    const MsSafeCoInit apartment;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.HasFailed();
}
