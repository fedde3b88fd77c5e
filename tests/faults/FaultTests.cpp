// Fails each allocation, read and write of two short jobs in turn. A job then fails and leaves no file, or its output
// is right. docs/failures.md says what this reaches.
#include "faults/ShortJobs.h"
#include "host/CallHooks.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>
#include <libxml/xpath.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

#ifdef NV_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

// Like AllocationWatch, for the platform's calls of one name.
class CallWatch
{
public:
    CallWatch(size_t failing, const char* call)
        : m_failing(failing), m_hook(call, [this] { return m_count++ == m_failing ? E_ABORT : S_OK; })
    {}

    bool HasFailed() const { return m_count > m_failing; }

private:
    size_t m_failing;
    size_t m_count = 0;
    PlatformHost::ScopedCallHook m_hook;
};

// Like AllocationWatch, for libxml2's own allocations.
class XmlAllocationWatch
{
public:
    explicit XmlAllocationWatch(size_t failing) : m_failing(failing) { s_current = this; }
    XmlAllocationWatch(const XmlAllocationWatch&) = delete;
    ~XmlAllocationWatch() { s_current = nullptr; }

    bool HasFailed() const { return m_count > m_failing; }

private:
    // libxml2 2.9 crashes without the state of an XPath evaluation, or without the stack that it allocates next.
    static bool Admit(size_t size)
    {
        static size_t previousSize = 0;
        constexpr size_t kStateSize = sizeof(xmlXPathParserContext);
        const bool isSpared = std::exchange(previousSize, size) == kStateSize || size == kStateSize;
        return !s_current || isSpared || s_current->m_count++ != s_current->m_failing;
    }

    // It also loses a node set for which it gets no value object. That leak is not ours.
    static void* Allocate(size_t size)
    {
        void* memory = Admit(size) ? std::malloc(size) : nullptr;
#ifdef NV_SANITIZED
        if (s_current && memory && size == sizeof(xmlNodeSet))
        {
            __lsan_ignore_object(memory);
        }
#endif
        return memory;
    }

    static inline XmlAllocationWatch* s_current = nullptr;

    // Before main, since the platform builds on the allocator that libxml2 has at its first use.
    [[maybe_unused]] static inline const int s_setup = xmlMemSetup(
        std::free, Allocate,
        [](void* memory, size_t size) { return Admit(size) ? std::realloc(memory, size) : nullptr; },
        [](const char* text) { return Admit(std::strlen(text) + 1) ? strdup(text) : nullptr; });

    size_t m_failing;
    size_t m_count = 0;
};

// Every how many allocations one is failed. `make faults` asks for all of them.
size_t Stride(size_t usual)
{
#ifdef NV_SANITIZED
    constexpr size_t kSlowness = 47;
#else
    constexpr size_t kSlowness = 1;
#endif
    return std::getenv("NV_FAIL_EVERY_ALLOCATION") ? 1 : usual * kSlowness;
}

bool Succeeds(ShortJob& job)
try
{
    return job.Run();
}
catch (...)
{
    return false;
}

// Each share of the work has a process of its own, at whose end the leak check runs.
void ShareOut(const std::function<void(size_t share, size_t shares)>& work)
{
    const size_t shares = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    std::vector<pid_t> processes;
    std::fflush(nullptr);
    while (processes.size() < shares)
    {
        const pid_t process = fork();
        ASSERT_NE(process, -1);
        if (process == 0)
        {
            work(processes.size(), shares);
            std::exit(testing::Test::HasFailure());
        }
        processes.push_back(process);
    }
    for (const pid_t process : processes)
    {
        int status = -1;
        waitpid(process, &status, 0);
        EXPECT_EQ(status, 0) << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
    }
}

// Fails number `first` and every `step`th after it, until the job no longer gets that far.
template <typename Job, typename Watch>
void Sweep(size_t first, size_t step, auto... watchArguments)
{
    Job job;
    ASSERT_TRUE(job.Run());
    const ShortJob::Output expected = job.TakeOutput();

    for (size_t failing = first;; failing += step)
    {
        std::optional<Watch> watch(std::in_place, failing, watchArguments...);
        const bool hasSucceeded = Succeeds(job);
        const bool hasFailed = watch->HasFailed();
        watch.reset();

        ASSERT_TRUE(job.TakeOutput() == (hasSucceeded ? expected : ShortJob::Output()))
            << "failing number " << failing << (hasSucceeded ? " gave wrong output" : " left a file behind");
        if (!hasFailed)
        {
            EXPECT_TRUE(hasSucceeded) << "an earlier failure has lasted";
            EXPECT_GT(failing, 0U) << "nothing was failed";
            return;
        }
    }
}

template <typename Job, typename Watch>
void SweepAllocations(size_t stride)
{
    ShareOut([stride](size_t share, size_t shares) { Sweep<Job, Watch>(share * stride, shares * stride); });
}

template <typename Job>
void SweepCalls(std::initializer_list<const char*> calls)
{
    ShareOut([calls](size_t share, size_t shares) {
        for (const char* call : calls)
        {
            SCOPED_TRACE(call);
            Sweep<Job, CallWatch>(share, shares, call);
        }
    });
}

} // namespace

// What a failure could lose is there to be lost.
TEST(Faults, ThePrintedJobShowsEveryKindOfSetting)
{
    PrintedJob job;
    ASSERT_TRUE(job.Run());
    ShortJob::Output output = job.TakeOutput();
    for (const char* text : {"JOB_TYPE_SECURE_PRINT", "OID_ATT_JOB_PASSWORD", "STANDARD QUALITY", "/Duplex true",
                             "/PageSize [595 842]", "% bond paper"})
    {
        EXPECT_NE(output["job.prn"].find(text), std::string::npos) << text;
    }
    EXPECT_NE(output["Documents/1/Pages/1.fpage"].find("UnicodeString=\"Draft\""), std::string::npos);
}

TEST(Faults, PrintingSurvivesFailedAllocations)
{
    SweepAllocations<PrintedJob, AllocationWatch>(Stride(1));
}

TEST(Faults, PrintingSurvivesFailedAllocationsOfLibXml)
{
    SweepAllocations<PrintedJob, XmlAllocationWatch>(Stride(3));
}

TEST(Faults, PrintingSurvivesEveryFailedReadAndWrite)
{
    SweepCalls<PrintedJob>({"IStream::Read", "IStream::Write", "ReadBytes", "WriteBytes", "WriteFile"});
}

TEST(Faults, StampingSurvivesFailedAllocations)
{
    SweepAllocations<StampedJob, AllocationWatch>(Stride(1));
    SweepAllocations<StampedJob, XmlAllocationWatch>(Stride(1));
}

TEST(Faults, StampingSurvivesEveryFailedReadAndWrite)
{
    SweepCalls<StampedJob>({"IStream::Read", "IStream::Write", "WriteFile"});
}
