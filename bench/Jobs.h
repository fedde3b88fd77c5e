// The job that the benchmarks run: a job ticket, and pages of some markup that share one page ticket.
#pragma once

#include "support/SchemaXml.h"
#include "support/XpsJob.h"

inline XpsJob JobWithSharedTickets(int pages)
{
    using namespace SchemaXml;

    XpsJob job;
    job.Part("/Job.xml", Ticket(Feature("psk:JobDuplexAllDocumentsContiguously", Option("psk:TwoSidedLongEdge"))));
    job.Part("/Page.xml", Ticket(Feature("psk:PageMediaSize", Option("psk:ISOA4", MediaSize(210000, 297000))) +
                                 Feature("psk:PageOrientation", Option("psk:Landscape"))));
    job.JobTicket("/Job.xml").Document();

    constexpr int kShapesOnAPage = 40;
    for (int page = 0; page < pages; ++page)
    {
        std::string body;
        for (int shape = 0; shape < kShapesOnAPage; ++shape)
        {
            // The bars are 8 units high and start 20 apart, so none touches the next: shape 0
            // starts at 100 and shape 39, the last, at 880.
            const std::string top = std::to_string(100 + shape * 20);
            // The width stays between 100 and 599: shape 2 of page 1 gets 100 + (31 + 194) % 500 =
            // 325. As 31 and 500 share no factor, a page's widths come round again only 500 pages
            // later.
            const std::string width = std::to_string(100 + (page * 31 + shape * 97) % 500);
            body += "<Path Fill=\"#FF404040\" Data=\"M 96," + top + " h " + width + " v 8 h -" + width + " z\"/>";
        }
        job.Page("/Page.xml", {}, body);
    }
    return job;
}
