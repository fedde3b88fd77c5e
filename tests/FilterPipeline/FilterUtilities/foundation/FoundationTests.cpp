/*
 * Checks the helpers for diagnostics, global memory, COM apartments and reference counting through
 * their return values, thrown codes and captured messages. System failures are injected by scoped
 * objects that act until their block ends, so the position of such an object decides which calls
 * of a test still succeed. State that belongs to a thread, such as the last error or the
 * apartment, is set just before the call that reads it.
 */
#include "foundation/CUnknown.h"
#include "foundation/Diagnostics.h"
#include "foundation/MsFilterTypes.h"
#include "host/CallHooks.h"
#include "support/DebugOutputCapture.h"
#include "support/Streams.h"
#include "support/Thrown.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

using PlatformHost::ScopedCallFailure;

namespace
{

using Written = std::pair<int, std::vector<std::string>>;

// Chooses the narrow or the wide function by the size of Char and returns its answer with the
// messages captured meanwhile. A null format gives nothing to deduce Char from, so such a caller
// must name it, as in DebugMessage<char>.
template <typename Char>
Written DebugMessage(ULONG size, const Char* format, ...)
{
    const DebugOutputCapture output;
    va_list arguments;
    va_start(arguments, format);
    int answer = 0;
    if constexpr (sizeof(Char) == 1)
    {
        answer = RealDebugMessage(size, format, arguments);
    }
    else
    {
        answer = RealDebugMessageW(size, format, arguments);
    }
    va_end(arguments);
    return {answer, output.Messages()};
}

} // namespace

TEST(Diagnostics, ADebugMessageIsCutToItsSize)
{
    // "abc-1" fills a size of 5 exactly and succeeds, while "abcde%" needs six characters and
    // loses the last. A size of 4 cuts "    1" to four spaces. Size 0 and a null format send no
    // message at all, but a size of 0x7FFFFFFF sends an empty one.
    const std::pair<Written, Written> cases[] = {
        {DebugMessage(5, "%s%ld", "abc", LONG{-1}), {TRUE, {"abc-1"}}},
        {DebugMessage(5, "%S%%", L"abcde"), {FALSE, {"abcde"}}},
        {DebugMessage(5, L"%s%S%02x", L"\u00E9", "bc", 10), {TRUE, {"\u00E9bc0a"}}},
        {DebugMessage(4, L"%5d", 1), {FALSE, {"    "}}},
        {DebugMessage(9, "ab%n", nullptr), {FALSE, {"ab"}}},
        {DebugMessage(0, "a"), {FALSE, {}}},
        {DebugMessage<char>(5, nullptr), {FALSE, {}}},
        {DebugMessage(0x7FFFFFFF, "a"), {FALSE, {""}}},
    };
    for (const auto& [actual, expected] : cases)
    {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Diagnostics, EachGdiStatusHasItsHresult)
{
    // Indexed by the numeric status. Entry 7, Win32Error, is the one taken from the thread's last
    // error: 0x20 becomes 0x80070020.
    const DWORD expected[] = {0,          0x80004005, 0x80070057, 0x8007000E, 0x8000000A, 0x8007000E, 0x80004001,
                              0x80070020, 0x80004005, 0x80004005, 0x80070002, 0x80004005, 0x80070005, 0x80004005};
    SetLastError(0x20);
    for (size_t status = 0; status < std::size(expected); ++status)
    {
        EXPECT_EQ(DWORD(GetGDIStatusErrorAsHResult(Gdiplus::Status(status))), expected[status]) << status;
    }
    SetLastError(0);
    EXPECT_EQ(GetGDIStatusErrorAsHResult(Gdiplus::Win32Error), S_OK);
}

TEST(Diagnostics, AGuidTextIsNewAndHasNoBraces)
{
    const CXString guid = XGenerateRandomGuidAsString();
    std::vector<int> groups;
    for (const CXString& group : guid.Tokenize(L"-"))
    {
        groups.push_back(group.GetLength());
    }
    // A brace would make the first group 9 long or the last one 13.
    EXPECT_EQ(groups, (std::vector{8, 4, 4, 4, 12}));
    EXPECT_NE(guid, XGenerateRandomGuidAsString());

    const ScopedCallFailure noGuid("CoCreateGuid", E_FAIL);
    EXPECT_EQ(XGenerateRandomGuidAsString(), L"");
}

TEST(Diagnostics, OnlyProcessAttachDisablesThreadCalls)
{
    int calls = 0;
    const PlatformHost::ScopedCallHook hook("DisableThreadLibraryCalls", [&] { return ++calls, S_OK; });
    // The count is never reset: it is 0 after reason 0, becomes 1 at reason 1 (process attach),
    // and must stay 1 for the thread reasons 2 and 3.
    for (const DWORD reason : {0, 1, 2, 3})
    {
        EXPECT_TRUE(DllMain_impl(&calls, reason));
        EXPECT_EQ(calls, reason >= 1);
    }
}

TEST(MsSafeHGlobal, TheStreamKeepsTheMemory)
{
    CComPtr<IStream> stream;
    {
        MsSafeHGlobal memory(GMEM_FIXED, 3);
        std::memcpy(memory.Lock()->GetAddress(), "abc", 3);
        {
            // The refused conversion must leave the memory with its owner, or the conversion after
            // this block would have nothing to hand over.
            const ScopedCallFailure noStream("CreateStreamOnHGlobal", E_ABORT);
            EXPECT_EQ(THROWN_HR(memory.ConvertToIStream()), E_ABORT);
        }
        stream = memory.ConvertToIStream();
        // The first stream has taken the memory, so a second conversion yields an empty one.
        EXPECT_EQ(ReadStream(memory.ConvertToIStream()), "");
    }
    EXPECT_EQ(ReadStream(stream), "abc");
}

TEST(MsSafeHGlobal, FailuresAreThrownWithTheirCodes)
{
    // Each row holds the failing call, the injected code and the code thrown. An allocation
    // failure is reported as out of memory whatever its cause, whereas a lock failure keeps its
    // own code unless that is 0.
    const std::tuple<const char*, HRESULT, HRESULT> cases[] = {
        {"GlobalAlloc", E_ACCESSDENIED, E_OUTOFMEMORY},
        {"GlobalLock", E_ACCESSDENIED, E_ACCESSDENIED},
        {"GlobalLock", HRESULT(0x80070000), E_FAIL}, // leaves a last error of 0
    };
    for (const auto& [call, failure, thrown] : cases)
    {
        const ScopedCallFailure failing(call, failure);
        EXPECT_EQ(THROWN_HR(MsSafeHGlobal(GHND, 1).Lock()), thrown);
    }
}

TEST(MsSafeCoInit, LeavesTheThreadsApartmentAsItFoundIt)
{
    for (const DWORD model : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED})
    {
        // A fresh thread for each model, because the test needs a thread that has no apartment
        // yet.
        std::thread([model] {
            CoInitializeEx(nullptr, model);
            {
                const MsSafeCoInit apartment;
            }
            const DWORD other = model ^ COINIT_APARTMENTTHREADED;
            // Refusal shows that the helper did not release the outer initialisation. Success
            // after one CoUninitialize shows that it left no extra one behind.
            EXPECT_EQ(CoInitializeEx(nullptr, other), RPC_E_CHANGED_MODE);
            CoUninitialize();
            EXPECT_EQ(CoInitializeEx(nullptr, other), S_OK);
            CoUninitialize();
        }).join();
    }
    const ScopedCallFailure noApartment("CoInitializeEx", E_OUTOFMEMORY);
    EXPECT_EQ(THROWN_HR(const MsSafeCoInit refused), E_OUTOFMEMORY);
}

TEST(CUnknown, AnswersItsOneInterfaceAndEndsWithItsLastReference)
{
    auto* object = new CUnknown<IDispatch>(IID_IDispatch);
    void* answer = object;
    EXPECT_EQ(object->QueryInterface(IID_IStream, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, &answer), S_OK);
    EXPECT_EQ(object->QueryInterface(IID_IDispatch, &answer), S_OK);
    EXPECT_EQ(answer, object);
    // One reference from creation and two from the successful queries make three, so the releases
    // count 2, 1, 0. The refused queries must not have added any.
    for (const ULONG remaining : {2, 1, 0})
    {
        EXPECT_EQ(object->Release(), remaining);
    }
}
