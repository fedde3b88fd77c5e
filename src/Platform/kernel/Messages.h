// Events, each thread's message queue, and the wait for either. Close an event with CloseHandle.
#pragma once

#include "kernel/Handles.h"

#include <functional>

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

constexpr DWORD QS_ALLINPUT = 0x1CFF;
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
constexpr UINT WM_USER = 0x0400;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

struct MSG
{
    HWND hwnd; // null for a message to the thread
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Events have neither security attributes nor names here: both must be null.
NV_PLATFORM_API HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL signalled, LPCWSTR name) noexcept;
NV_PLATFORM_API BOOL SetEvent(HANDLE event) noexcept;

// Answers WAIT_OBJECT_0 plus the index of the first signalled event, or plus `count` when messages are waiting.
// Only the wait for any one event and for QS_ALLINPUT is offered.
NV_PLATFORM_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitForAll, DWORD milliseconds,
                                                DWORD wakeMask) noexcept;

// Queues a message for the window's thread; without a window, for the calling thread.
NV_PLATFORM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
// The calling thread's oldest message. Filters are not offered: the window must be null and the range 0 to 0.
NV_PLATFORM_API BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT removal) noexcept;
// There is no keyboard, so no message is ever translated.
NV_PLATFORM_API BOOL TranslateMessage(const MSG* message) noexcept;
NV_PLATFORM_API void DispatchMessageW(const MSG* message) noexcept;

namespace Platform
{

// A hidden window of the calling thread, through which a service gets called back by that thread's message loop.
// Messages that are dispatched after its end are dropped.
class MessageWindow
{
public:
    using Procedure = std::function<void(const MSG&)>;

    explicit MessageWindow(Procedure procedure);
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow();

    HWND Handle() const { return m_handle; }

private:
    HWND m_handle;
};

} // namespace Platform
