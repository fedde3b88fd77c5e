/*
 * Checks that a SingletonBase instance is built once however many threads ask for it first, that a
 * constructor that throws leaves the next call free to try again, and that three settings
 * dictionaries answer look-ups from their first use. A latch holds eight threads until all have
 * arrived, so that their first calls overlap.
 */
#include "datamodel/NativeXmlConfigCpssOptionValueDictionary.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "datamodel/NativeXmlConfigOptionValueDictionary.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using namespace DataModelIds;

namespace
{

template <class Work>
void RunOnManyThreadsAtOnce(Work work)
{
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    // Declared after the latch so that it is destroyed first: each jthread joins there, while the
    // latch and work still exist.
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            work();
        });
    }
}

struct FailsOnce : SingletonBase<FailsOnce>
{
    FailsOnce()
    {
        if (++constructions == 1)
        {
            throw std::runtime_error("not yet");
        }
        // Keeps the second construction under way while the other threads arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    static inline int constructions = 0;
};

} // namespace

template <>
SingletonBase<FailsOnce>::State SingletonBase<FailsOnce>::s_state{};

namespace
{

TEST(SingletonBase, IsBuiltOnceForAllThreadsAndAgainOnlyAfterAFailure)
{
    EXPECT_THROW(FailsOnce::GetInstance(), std::runtime_error);

    RunOnManyThreadsAtOnce([] {
        const FailsOnce* first = FailsOnce::GetInstance();
        EXPECT_EQ(first, FailsOnce::GetInstance());
    });
    // One failed construction above and one successful one shared by the eight threads.
    EXPECT_EQ(FailsOnce::constructions, 2);
}

TEST(SingletonBase, EveryThreadSeesCompleteDictionariesOnFirstUse)
{
    RunOnManyThreadsAtOnce([] {
        EXPECT_TRUE(NativeXmlConfigFeatureDictionary::GetInstance()->HasFeature(FEAT_FINISHINGS_CUSTOM));
        EXPECT_TRUE(NativeXmlConfigOptionValueDictionary::GetInstance()->HasPrintTicketOption(FEAT_PAGE_LAYOUT, "16"));
        EXPECT_TRUE(NativeXmlConfigCpssOptionValueDictionary::GetInstance()->HasCpssOption(FEAT_JOB_TYPE, "fax"));
    });
}

} // namespace
