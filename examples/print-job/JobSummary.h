// Counts a job's documents and pages, and keeps a line for each run of pages that have the same settings.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class XpsFilterPrintTicket;

class JobSummary
{
public:
    void AddDocument() { ++m_documentCount; }
    void AddPage(const XpsFilterPrintTicket& settings);

    friend std::ostream& operator<<(std::ostream& out, const JobSummary& summary);

private:
    struct Run
    {
        unsigned firstPage;
        unsigned lastPage;
        std::string settings;
    };

    unsigned m_documentCount = 0;
    unsigned m_pageCount = 0;
    std::vector<Run> m_runs; // only the first few
};
