/*
 * Runs four annotation jobs at the same moment, one per thread, against a single printer job, and
 * compares the results. Every thread has its own apartment, job object and separator letter, and
 * writes only to the array slots of its own index, so the arrays need no lock. The checks expect
 * one text and one font subset for all.
 */
#include "AnnotatedJob.h"
#include "foundation/MsSafeCoinit.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace
{

TEST(AnnotationThreads, AgreeOnTheSeparatorsAndShareTheFonts)
{
    constexpr int kThreadCount = 4;
    PlatformHost::ScopedPrinter printer({});
    const DWORD jobId = printer.AddJob({.submitted = kJulyNoon});

    std::latch start(kThreadCount);
    CXString texts[kThreadCount];
    ByteBuffer subsets[kThreadCount];
    const auto stamp = [&](int index) {
        const MsSafeCoInit apartment;
        const std::string separator(1, static_cast<char>('a' + index));
        AnnotatedJob job(Definition({TimestampElement()}) + Member("date-separator-api", separator) +
                         Member("time-separator-api", separator));
        start.arrive_and_wait();
        job.Initialize();
        job.settings.InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime(printer.Handle(), jobId, false, L"",
                                                                                 L"");
        texts[index] = job.settings.GetText();

        GdiDeviceContext& gdi = job.settings.GetGdiDeviceContextRef();
        subsets[index] = gdi.GetFontSubset(gdi.FindBestFontForDisplayingString(L"机", L"Arial"), 1, 12, L"机");
    };
    {
        // Leaving this scope destroys the vector, and destroying a jthread joins it, so the
        // results are complete before they are read.
        std::vector<std::jthread> threads;
        for (int index = 0; index < kThreadCount; ++index)
        {
            threads.emplace_back(stamp, index);
        }
    }

    // Index 1 holds the date separator, as the date starts with a single digit; the same letter
    // must turn up again after the space, in the time.
    EXPECT_GT(texts[0].Find(texts[0][1], texts[0].Find(L' ')), 0) << "one job gave both separators";
    EXPECT_FALSE(subsets[0].empty());
    for (int index = 1; index < kThreadCount; ++index)
    {
        EXPECT_EQ(texts[index], texts[0]);
        EXPECT_EQ(subsets[index], subsets[0]);
    }
}

} // namespace
