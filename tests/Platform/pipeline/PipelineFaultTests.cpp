// Fails each allocation, read and write of a short job in turn. The job fails and leaves nothing, or its output is
// right.
#include "host/CallHooks.h"
#include "support/Allocations.h"
#include "support/SchemaXml.h"
#include "support/TestPipeline.h"

#include <gtest/gtest.h>

namespace
{

// Rewrites a page and gives it a picture, and then passes the package through a stream filter.
class ShortJob : public TestPipeline
{
public:
    ShortJob() : TestPipeline(BarePrinter())
    {
        XpsJob().Part("/Job.xml", SchemaXml::Ticket()).JobTicket("/Job.xml").Document().Page().WriteTo(input);

        HookedXpsFilter& filter = Add<HookedXpsFilter>();
        filter.onPage = [&filter](IFixedPage& page) {
            const std::string markup = ContentOf(page) + "\n";
            CComPtr<IPrintWriteStream> stream;
            RETURN_IF_FAILED(page.GetWriteStream(&stream));
            WriteText(*stream, markup);
            RETURN_IF_FAILED(page.SetPagePart(NewPart(*filter.GetConsumer(), L"/A.png", IID_IPartImage, "png")));
            // The result is dropped and S_OK answered, so a fault in sending must fail the job
            // without the filter's help.
            filter.SendPage(page);
            return S_OK;
        };
        Add<CopyFilter>();
    }

    HRESULT Run() { return pipeline.Run(input, output).status; }

    bool IsSoundAfter(HRESULT status, const std::string& expected) const
    {
        // The comparison is byte for byte, so two runs of this job must write identical packages.
        return SUCCEEDED(status) ? ReadFile(output) == expected : LeftNothingBehind();
    }

private:
    // Few features mean few allocations to fail.
    static PlatformHost::PrinterDefinition BarePrinter()
    {
        PlatformHost::PrinterDefinition bare;
        bare.printCapabilities = SchemaXml::Capabilities();
        bare.defaultTicket = SchemaXml::Ticket();
        return bare;
    }
};

std::string OutputWithoutFaults()
{
    ShortJob job;
    EXPECT_EQ(job.Run(), S_OK);
    return ReadFile(job.output);
}

} // namespace

TEST(PipelineFaults, NoFailedAllocationDamagesTheOutput)
{
    const std::string expected = OutputWithoutFaults();
    // Each round fails one later allocation. The first round in which none failed has gone past
    // the job's last one and ends the loop.
    for (std::size_t failing = 0;; ++failing)
    {
        ShortJob job;
        // Optional, so that the watch can end before the checks, which allocate memory themselves;
        // its answer has to be fetched before that.
        std::optional<AllocationWatch> watch(std::in_place, failing);
        const HRESULT status = job.Run();
        const bool hasFailed = watch->HasFailed();
        watch.reset();

        // A job may get over a failed allocation and succeed, but then its output must be right.
        // The assertion also leaves the loop at the first damage.
        ASSERT_TRUE(job.IsSoundAfter(status, expected)) << "allocation " << failing;
        if (!hasFailed)
        {
            EXPECT_EQ(status, S_OK);
            break;
        }
    }
}

TEST(PipelineFaults, EveryFailedReadOrWriteFailsTheJob)
{
    const std::string expected = OutputWithoutFaults();
    for (const char* call : {"ReadBytes", "WriteBytes", "WriteFile"})
    {
        for (int failing = 0;; ++failing)
        {
            ShortJob job;
            int calls = 0;
            const PlatformHost::ScopedCallHook hook(call, [&] { return calls++ == failing ? E_ABORT : S_OK; });
            const HRESULT status = job.Run();

            // The hook counts from zero: with failing at 2, the third call fails and calls is at
            // least 3. If calls stays at 2, no fault was injected and the job must succeed.
            ASSERT_EQ(status, calls > failing ? E_ABORT : S_OK) << call << " " << failing;
            ASSERT_TRUE(job.IsSoundAfter(status, expected)) << call << " " << failing;
            if (SUCCEEDED(status))
            {
                // The first success comes when failing equals the number of calls, so this demands
                // at least two of them and catches a hook that is never reached.
                EXPECT_GT(failing, 1) << call;
                break;
            }
        }
    }
}
