// Every signal that would end a process from outside its work stops it by name instead; a write beyond the file-size
// limit or into a pipe that nobody reads fails as a write, and stops nothing.
#include "host/StopSignals.h"
#include "support/Files.h"
#include "support/StopSignalNames.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

// From another process, as the kernel hands each to this thread while it waits for that process to end.
TEST(StopSignals, EverySignalThatWouldEndTheProcessStopsItByName)
{
    for (const auto& [number, name] : StopSignalsByName())
    {
        SCOPED_TRACE(name);
        const PlatformHost::StopSignals signals;
        EXPECT_FALSE(PlatformHost::HasStopped());
        const int signal = number; // which Clang cannot capture as a structured binding
        ASSERT_EQ(StatusOfChild([signal] { return kill(getppid(), signal) == 0 ? 0 : 1; }), 0);
        EXPECT_TRUE(PlatformHost::HasStopped());
        EXPECT_EQ(signals.Received(), number);
        EXPECT_EQ(signals.ReceivedName(), name);
    }
}

// The first that the process takes stays the one that stopped it, also where the kernel would hand out the second
// first had both waited, as it does by number; each is taken here as the call that sends it returns.
TEST(StopSignals, TheFirstSignalStaysTheOneReceived)
{
    struct Case
    {
        int first;
        int second;
        const char* name;
    };
    const Case cases[] = {
        {SIGTERM, SIGHUP, "SIGTERM"}, {SIGHUP, SIGTERM, "SIGHUP"}, {SIGRTMIN + 3, SIGINT, "SIGRTMIN+3"}};
    for (const auto& [first, second, name] : cases)
    {
        SCOPED_TRACE(name);
        const PlatformHost::StopSignals signals;
        ASSERT_EQ(kill(getpid(), first), 0);
        ASSERT_EQ(kill(getpid(), second), 0);
        EXPECT_EQ(signals.Received(), first);
        EXPECT_STREQ(signals.ReceivedName(), name);
    }
}

// Sent from outside, the signals of a fault are stops, as above; a real fault of the process still ends it by that
// signal, as one that it raises itself does, as abort does, and a trap, after which the program would run on.
TEST(StopSignals, ARealFaultStillEndsTheProcess)
{
    const auto fault = [] {
        const PlatformHost::StopSignals signals;
        __builtin_trap();
        return 0;
    };
    const auto abortion = [] {
        const PlatformHost::StopSignals signals;
        std::abort();
        return 0;
    };
    EXPECT_EQ(StatusOfChild(fault), 128 + SIGILL);
    EXPECT_EQ(StatusOfChild(abortion), 128 + SIGABRT);
#if defined(__x86_64__)
    const auto trap = [] {
        const PlatformHost::StopSignals signals;
        asm volatile("int3");
        return 0;
    };
    EXPECT_EQ(StatusOfChild(trap), 128 + SIGTRAP);
#endif
}

// As SIGHUP under nohup.
TEST(StopSignals, ASignalThatTheProcessWasStartedToIgnoreStaysIgnored)
{
    struct sigaction ignore
    {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous
    {};
    ASSERT_EQ(sigaction(SIGUSR2, &ignore, &previous), 0);
    {
        const PlatformHost::StopSignals signals;
        raise(SIGUSR2);
        EXPECT_FALSE(PlatformHost::HasStopped());
        EXPECT_EQ(signals.Received(), 0);
    }
    sigaction(SIGUSR2, &previous, nullptr);
}

// SIGPIPE from another process is a stop; the one that the kernel raises for a write into a pipe without a reader is
// not, and the write fails with EPIPE.
TEST(StopSignals, OnlyABrokenPipeThatAnotherProcessReportsStops)
{
    const PlatformHost::StopSignals signals;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
    EXPECT_FALSE(PlatformHost::HasStopped());
    EXPECT_EQ(signals.Received(), 0);

    EXPECT_EQ(StatusOfChild([] { return kill(getppid(), SIGPIPE) == 0 ? 0 : 1; }), 0);
    // The watching thread may have taken it but not kept it yet; a minute would be a hang, on any machine.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!PlatformHost::HasStopped() && std::chrono::steady_clock::now() < end)
    {
        usleep(1000);
    }
    EXPECT_EQ(signals.Received(), SIGPIPE);
    EXPECT_STREQ(signals.ReceivedName(), "SIGPIPE");
}

// Also the second write beyond it, and the limit ends the process again once no StopSignals lives.
TEST(StopSignals, AWriteBeyondTheFileSizeLimitFails)
{
    const std::string file = testing::TempDir() + "limited";
    const int status = StatusOfChild([&] {
        const rlimit limit = {4, RLIM_INFINITY};
        FILE* const output = std::fopen(file.c_str(), "wb");
        if (!output || setrlimit(RLIMIT_FSIZE, &limit) != 0)
        {
            return 1;
        }
        {
            const PlatformHost::StopSignals signals;
            const int descriptor = fileno(output);
            const bool isRefused = write(descriptor, "12345678", 8) == 4 && write(descriptor, "5678", 4) == -1 &&
                                   errno == EFBIG && write(descriptor, "5", 1) == -1 && errno == EFBIG;
            if (!isRefused || PlatformHost::HasStopped())
            {
                return 2;
            }
        }
        static_cast<void>(write(fileno(output), "5", 1));
        return 3;
    });
    std::remove(file.c_str());
    EXPECT_EQ(status, 128 + SIGXFSZ);
}
