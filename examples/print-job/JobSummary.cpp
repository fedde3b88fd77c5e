/*
 * Turns each page's print ticket into a line of text and merges neighbouring pages whose text is
 * equal into one run. AddPage has to be called in page order, for it numbers the pages itself, and
 * operator<< prints the runs after the two counts. Settings are compared as printed, so pages that
 * differ only in something the text leaves out share a run.
 */
#include "print-job/JobSummary.h"

#include "LowLevelFacilities/InternalNoravCP.h"
#include "filters/XpsFilterPrintTicket.h"

#include <ostream>

using InternalNoravCP::formatToStdString;

namespace
{

constexpr std::size_t kMaxRuns = 10;
constexpr double kMicrometresPerMillimetre = 1000;

// In the order of the getters' enumerations.
constexpr const char* kOrientations[] = {"landscape", "portrait", "reverse landscape", "reverse portrait"};
constexpr const char* kSides[] = {"one-sided", "two-sided (long edge)", "two-sided (short edge)"};

// A getter that finds nothing leaves its default.
std::string Describe(const XpsFilterPrintTicket& settings)
{
    PrintSchema::PageMediaSize::PageMediaSizeData size;
    // Zero picks the first entry of the table, so a ticket that gives no orientation reads as
    // "landscape".
    PrintSchema::PageOrientation::EOrientationOption orientation{};
    PrintSchema::JobDuplexAllDocumentsContiguously::EDuplexOption sides{};
    PrintSchema::NUp::NUpData nUp;
    settings.GetPageMediaSizeSettings(size);
    settings.GetOrientationSetting(orientation);
    settings.GetDuplexSetting(sides);
    settings.GetNUpSettings(nUp);

    return formatToStdString("%.1f x %.1f mm, %s, %s, %d-up", size.width / kMicrometresPerMillimetre,
                             size.height / kMicrometresPerMillimetre, kOrientations[orientation], kSides[sides],
                             nUp.pagesPerSheet);
}

std::string Line(unsigned firstPage, unsigned lastPage, const std::string& text)
{
    const std::string pages = std::to_string(firstPage) + (lastPage > firstPage ? "-" + std::to_string(lastPage) : "");
    return formatToStdString("  %-8s %s\n", pages.c_str(), text.c_str());
}

} // namespace

void JobSummary::AddPage(const XpsFilterPrintTicket& settings)
{
    std::string description = Describe(settings);
    const unsigned previousPage = m_pageCount++;
    // A run grows only while it ends at the page before. If the list is full and page 13 went
    // unlisted, page 14 cannot join a run that ends at 12, even with equal settings, so the
    // unlisted pages stay one block at the end.
    if (!m_runs.empty() && m_runs.back().lastPage == previousPage && m_runs.back().settings == description)
    {
        m_runs.back().lastPage = m_pageCount;
    }
    else if (m_runs.size() < kMaxRuns)
    {
        m_runs.push_back({m_pageCount, m_pageCount, std::move(description)});
    }
}

std::ostream& operator<<(std::ostream& out, const JobSummary& summary)
{
    out << "Documents  " << summary.m_documentCount << "\nPages      " << summary.m_pageCount << '\n';
    unsigned nextPage = 1;
    for (const JobSummary::Run& run : summary.m_runs)
    {
        out << Line(run.firstPage, run.lastPage, run.settings);
        nextPage = run.lastPage + 1;
    }
    // Pages past the last run share one closing line. With no pages at all, 1 > 0 holds and none
    // is printed.
    return nextPage > summary.m_pageCount ? out : out << Line(nextPage, summary.m_pageCount, "not listed");
}
