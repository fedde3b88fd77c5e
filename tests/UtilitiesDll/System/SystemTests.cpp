/*
 * Checks the wrappers for printers, print jobs, thread tokens and the operating system against a
 * host whose state the tests set themselves. Each test first sets up printers, users, a computer
 * name or a locale through PlatformHost, then compares what the wrappers report with it.
 */
#include "System/OperatingSystem.h"
#include "System/PrintJob.h"
#include "System/Printer.h"
#include "Windows/SetThreadTokenWrapper.h"
#include "host/Identity.h"
#include "host/Locale.h"
#include "host/Spooler.h"
#include "support/CurrentDomain.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace PlatformHost;

TEST(System, ReadsThePrinterAndItsJobsFromTheSpooler)
{
    ScopedPrinter printer({.name = L"Front desk", .port = L"FILE:", .separatorPageFile = L"page.sep"});
    // Printer names are compared without regard to case, so this one is already taken.
    EXPECT_ANY_THROW(ScopedPrinter({.name = L"FRONT DESK"}));
    ByteBuffer storage;
    EXPECT_STREQ(Printer(printer.Handle()).GetPrinterInfo(2, storage)->pPortName, L"FILE:");
    EXPECT_TRUE(Printer(printer.Handle()).IsMSSeparatorPageSelected());
    EXPECT_EQ(Printer(nullptr).GetPrinterInfo(2, storage), nullptr);

    const DEVMODEW devMode{.dmSize = sizeof(DEVMODEW), .dmCopies = 3};
    const auto* bytes = reinterpret_cast<const BYTE*>(&devMode);
    // One byte shorter than the size the structure states, so the job is refused.
    EXPECT_ANY_THROW(printer.AddJob({.devMode = {bytes, bytes + sizeof devMode - 1}}));
    const DWORD jobId = printer.AddJob({L"Report", L"ada", L"LAB", SYSTEMTIME{2020}, {bytes, bytes + sizeof devMode}});

    PrintJob job;
    const JOB_INFO_2W* info = job.GetJobInfo(printer.Handle(), jobId, 2, false);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->pDocument, L"Report");
    EXPECT_STREQ(info->pUserName, L"ada");
    EXPECT_EQ(info->Submitted.wYear, 2020);
    EXPECT_EQ(info->pDevMode->dmCopies, 3);
    // An unknown job gives null here instead of an exception.
    EXPECT_EQ(job.GetJobInfo(printer.Handle(), jobId + 1, 1, false), nullptr);
}

TEST(System, TheThreadActsForATokensUserOnlyWhileTheWrapperLives)
{
    SetComputerName(L"desk.example");
    const UserToken outer(L"ada", L"OUTER");
    const UserToken inner(L"bob", L"INNER");
    {
        // The scopes nest, so the end of the inner wrapper has to bring back the outer user, not
        // the thread's original state.
        const SetThreadTokenWrapper asOuter(outer.Handle());
        {
            const SetThreadTokenWrapper asInner(inner.Handle());
            EXPECT_EQ(CurrentDomain(), L"INNER");
        }
        int noToken = 0;
        // The address of an int is no token handle. The constructor throws, so no destructor runs
        // to restore anything, and the outer user must still be in force afterwards.
        EXPECT_EQ(THROWN_HR(const SetThreadTokenWrapper refused(&noToken)), E_HANDLE);
        EXPECT_EQ(CurrentDomain(), L"OUTER");
    }
    // Without a token the domain is the computer's own name.
    EXPECT_EQ(CurrentDomain(), L"desk.example");
    EXPECT_EQ(OperatingSystem::GetFullComputerName(), L"desk.example");
}

TEST(System, ThePaperFollowsTheUsersLocale)
{
    // The locale changes between the two rounds, so the answer must not be remembered from the
    // first call.
    for (const auto& [name, letter] : {std::pair("en-US", true), {"en-GB", false}})
    {
        const ScopedUserLocale locale(name);
        EXPECT_EQ(OperatingSystem::UseEnglishPaperSizes(), letter) << name;
    }
}
