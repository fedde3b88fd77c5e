/*
 * Checks waiting on events and the message queue of a thread. Each wait goes through
 * MsgWaitForMultipleObjects, whose result is the index of the signalled event, or the number of
 * events when a message ended it.
 */
#include "kernel/Messages.h"

#include "kernel/Errors.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

// Takes the count from the array, so a braced list works too. With FALSE one signalled event is
// enough, and a timeout of 0 only looks.
template <size_t Count>
DWORD Wait(const HANDLE (&events)[Count], DWORD milliseconds = 0)
{
    return MsgWaitForMultipleObjects(Count, events, FALSE, milliseconds, QS_ALLINPUT);
}

TEST(Events, AWaitTakesTheSignalUnlessTheEventResetsManually)
{
    // The first resets itself and the second manually. Both start signalled, so the lower index
    // wins once, and then only the second is left.
    const HANDLE events[] = {CreateEventW(nullptr, FALSE, TRUE, nullptr), CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    EXPECT_EQ(Wait(events), 0u);
    EXPECT_EQ(Wait(events), 1u);
    EXPECT_EQ(Wait(events), 1u);
    EXPECT_EQ(Wait({events[0]}, 1), WAIT_TIMEOUT);

    CloseHandle(events[0]);
    CloseHandle(events[1]);
    EXPECT_EQ(Wait(events), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Events, AnotherThreadsSignalEndsTheWaitButItsMessagesDoNot)
{
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // A plain int: the write before SetEvent must be visible once the wait has returned.
    int handedOver = 0;
    std::thread other([&] {
        // Goes to the posting thread's own queue. Were it to end the wait, the result would be 1,
        // not WAIT_OBJECT_0; the pause gives it time to do so.
        PostMessageW(nullptr, WM_USER, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        handedOver = 1;
        SetEvent(event);
    });

    EXPECT_EQ(Wait({event}, 60'000), WAIT_OBJECT_0);
    EXPECT_EQ(handedOver, 1);
    other.join();
    CloseHandle(event);
}

TEST(Messages, ComeInOrderAndStayUntilTheyAreRemoved)
{
    PostMessageW(nullptr, WM_USER, 1, 0);
    PostMessageW(nullptr, WM_USER, 2, 0);
    // With no events, the index that reports a message is 0.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);

    MSG message{};
    for (const auto& [removal, expected] : {std::pair(PM_NOREMOVE, 1u), {PM_REMOVE, 1u}, {PM_REMOVE, 2u}})
    {
        ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, removal));
        EXPECT_EQ(message.wParam, expected);
    }
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

} // namespace
