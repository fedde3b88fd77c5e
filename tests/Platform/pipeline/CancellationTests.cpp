/*
 * Cancels running jobs from a second thread and checks the status and what remains on disk. The
 * first test holds the filter at its third page until the cancellation has arrived, so its outcome
 * is fixed; the second lets the two threads race and accepts either outcome, but nothing in
 * between.
 */
#include "support/TestPipeline.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

constexpr HRESULT kCancelled = HRESULT(0x8007003F);

} // namespace

TEST(Cancellation, AnotherThreadEndsTheJobAtTheNextPart)
{
    using Deed = void (*)(TestPipeline&, HookedXpsFilter&);
    const std::pair<Deed, HRESULT> cases[] = {
        {[](TestPipeline& test, HookedXpsFilter&) { test.pipeline.Cancel(); }, kCancelled},
        {[](TestPipeline&, HookedXpsFilter& filter) { filter.ShutdownOperation(); }, kCancelled},
        {[](TestPipeline&, HookedXpsFilter& filter) { filter.RequestShutdown(E_ABORT); }, E_ABORT},
    };
    for (const auto& testCase : cases)
    {
        TestPipeline test;
        HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
        const CopyFilter& next = test.Add<CopyFilter>();
        // Declared after the pipeline and outside the hook, so the thread outlives the callback
        // that starts it and is joined before the pipeline goes.
        std::jthread canceller;
        filter.onPage = [&](IFixedPage& page) {
            if (filter.GetFixedPageCount() == 3)
            {
                canceller = std::jthread([&] { testCase.first(test, filter); });
                // Without this wait the filter could send more pages before the cancellation
                // arrives, and the count of 3 below would not hold.
                while (filter.IsAlive())
                {
                    std::this_thread::yield();
                }
            }
            return filter.SendPage(page);
        };

        EXPECT_EQ(test.Run(XpsJob::WithPages(10)).status, testCase.second);
        canceller.join();
        EXPECT_EQ(filter.GetFixedPageCount(), 3u);
        EXPECT_FALSE(next.IsAlive());
        EXPECT_TRUE(test.LeftNothingBehind());
    }
}

// The thread meets the filter before, during and after its initialisation and its run.
TEST(Cancellation, AtAnyMomentLeavesTheWholeJobOrNothing)
{
    for (int round = 0; round < 40; ++round)
    {
        TestPipeline test;
        HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
        XpsJob::WithPages(20).WriteTo(test.input);

        std::jthread canceller([&] {
            // The delay grows with the square of the round, from 0 to 39 * 39 * 20 = 30420
            // microseconds, so early moments are tried more densely.
            std::this_thread::sleep_for(std::chrono::microseconds(round * round * 20));
            filter.RequestShutdown(kCancelled);
            test.pipeline.Cancel();
        });
        const HRESULT status = test.pipeline.Run(test.input, test.output).status;
        canceller.join();

        // The cancellation may come too late, and then every entry must have arrived.
        if (SUCCEEDED(status))
        {
            EXPECT_EQ(ReadZip(test.output).size(), ReadZip(test.input).size());
        }
        else
        {
            EXPECT_EQ(status, kCancelled);
            EXPECT_TRUE(test.LeftNothingBehind());
        }
    }
}
