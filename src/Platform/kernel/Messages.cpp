#include "kernel/Messages.h"

#include "kernel/CallHook.h"
#include "kernel/Guard.h"
#include "kernel/Time.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

using namespace Platform;

namespace
{

using MessageQueue = std::deque<MSG>;

struct Event : HandleObject
{
    bool manualReset = false;
    bool signalled = false;
};

struct Window : HandleObject
{
    std::shared_ptr<MessageQueue> queue;
    MessageWindow::Procedure procedure;
};

// Waits are rare, so one lock and one condition serve all events and queues.
std::mutex g_mutex;
std::condition_variable g_changed;

const std::shared_ptr<MessageQueue>& ThreadQueue()
{
    thread_local const auto queue = std::make_shared<MessageQueue>();
    return queue;
}

template <typename Object>
std::shared_ptr<Object> Require(HANDLE handle)
{
    auto object = FromHandle<Object>(handle);
    if (!object)
    {
        Fail(E_HANDLE);
    }
    return object;
}

// What a wait would answer now. Takes the signal of an event that resets itself.
DWORD Poll(const std::vector<std::shared_ptr<Event>>& events, const MessageQueue& queue)
{
    DWORD answer = WAIT_OBJECT_0;
    for (const auto& event : events)
    {
        if (event->signalled)
        {
            event->signalled = event->manualReset;
            return answer;
        }
        ++answer;
    }
    return queue.empty() ? WAIT_TIMEOUT : answer;
}

DWORD Wait(std::span<const HANDLE> handles, DWORD milliseconds)
{
    std::vector<std::shared_ptr<Event>> events;
    for (HANDLE handle : handles)
    {
        events.push_back(Require<Event>(handle));
    }
    const MessageQueue& queue = *ThreadQueue();

    DWORD answer = WAIT_TIMEOUT;
    const auto isOver = [&] {
        answer = Poll(events, queue);
        return answer != WAIT_TIMEOUT;
    };
    std::unique_lock lock(g_mutex);
    if (!isOver() && !AdvanceStoppedTickCount(milliseconds))
    {
        g_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), isOver);
    }
    return answer;
}

} // namespace

HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL signalled, LPCWSTR name) noexcept
{
    return GuardLastError<HANDLE>(nullptr, [&] {
        Check(RunCallHook("CreateEventW"));
        Check(attributes || name ? E_INVALIDARG : S_OK);
        auto event = std::make_shared<Event>();
        event->manualReset = manualReset;
        event->signalled = signalled;
        return OpenHandle(std::move(event));
    });
}

BOOL SetEvent(HANDLE event) noexcept
{
    return GuardLastError(FALSE, [&] {
        const auto object = Require<Event>(event);
        const std::lock_guard lock(g_mutex);
        object->signalled = true;
        g_changed.notify_all();
        return TRUE;
    });
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitForAll, DWORD milliseconds,
                                DWORD wakeMask) noexcept
{
    return GuardLastError(WAIT_FAILED, [&] {
        Check(RunCallHook("MsgWaitForMultipleObjects"));
        Check((count > 0 && !events) || waitForAll || wakeMask != QS_ALLINPUT ? E_INVALIDARG : S_OK);
        return Wait({events, count}, milliseconds);
    });
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    return GuardLastError(FALSE, [&] {
        const auto queue = window ? Require<Window>(window)->queue : ThreadQueue();
        const std::lock_guard lock(g_mutex);
        queue->push_back({window, message, wParam, lParam});
        g_changed.notify_all();
        return TRUE;
    });
}

BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT removal) noexcept
{
    return GuardLastError(FALSE, [&] {
        Check(!message || window || first != 0 || last != 0 ? E_INVALIDARG : S_OK);
        MessageQueue& queue = *ThreadQueue();
        const std::lock_guard lock(g_mutex);
        if (queue.empty())
        {
            return FALSE;
        }
        *message = queue.front();
        if (removal == PM_REMOVE)
        {
            queue.pop_front();
        }
        return TRUE;
    });
}

BOOL TranslateMessage(const MSG*) noexcept
{
    return FALSE;
}

void DispatchMessageW(const MSG* message) noexcept
{
    if (const auto window = message ? FromHandle<Window>(message->hwnd) : nullptr)
    {
        Guard([&] {
            window->procedure(*message);
            return S_OK;
        });
    }
}

MessageWindow::MessageWindow(Procedure procedure)
{
    auto window = std::make_shared<Window>();
    window->queue = ThreadQueue();
    window->procedure = std::move(procedure);
    m_handle = OpenHandle(std::move(window));
}

MessageWindow::~MessageWindow()
{
    CloseHandle(m_handle);
}
