/*
 * Checks that values in a printer property bag read back in their own type, and that a stream
 * which breaks off gives nothing rather than a part. The first two tests store values through the
 * setters of a QueueBag and read them back through ReadEveryWay, which asks for one key as each
 * type in turn. The last two put the accessor on a TricklingBag instead, where the test decides
 * how far a stream call gets and what size is reported. Failing calls are forced by hooks that
 * last as long as their scope.
 */
#include "com/ComObject.h"
#include "host/CallHooks.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// A bag whose only value is a stream that moves two bytes a call, and that can misstate its size or fail.
class TricklingBag final : public Platform::ComObject<IPrinterPropertyBag, IStream>
{
public:
    // The bag hands itself out as the stream, so reading and writing share one content, and
    // opening it again does not rewind the position.
    HRESULT GetReadStream(BSTR, IStream** stream) override { return Open(stream); }
    HRESULT GetWriteStream(BSTR, IStream** stream) override { return Open(stream); }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override
    {
        // The check comes before the copy: with failAt 4, two reads deliver "tric" and the third
        // fails. At the end of the content, copy returns 0 bytes and the read still succeeds.
        RETURN_HR_IF(STG_E_READFAULT, m_position >= failAt);
        *read = ULONG(content.copy(static_cast<char*>(buffer), std::min(size, kStep), m_position));
        m_position += *read;
        return S_OK;
    }

    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override
    {
        *written = std::min(size, kStep);
        content.append(static_cast<const char*>(buffer), *written);
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER size) override
    {
        content.resize(size.QuadPart);
        return S_OK;
    }

    HRESULT Stat(STATSTG* statistics, DWORD) override
    {
        // The size is filled in even when statAnswer is a failure, so a reader that ignored the
        // result would find a usable size here.
        statistics->cbSize.QuadPart = statedSize;
        return statAnswer;
    }

    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT GetBool(BSTR, BOOL*) override { return E_NOTIMPL; }
    HRESULT SetBool(BSTR, BOOL) override { return E_NOTIMPL; }
    HRESULT GetInt32(BSTR, LONG*) override { return E_NOTIMPL; }
    HRESULT SetInt32(BSTR, LONG) override { return E_NOTIMPL; }
    HRESULT GetString(BSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT SetString(BSTR, BSTR) override { return E_NOTIMPL; }
    HRESULT GetBytes(BSTR, DWORD*, BYTE**) override { return E_NOTIMPL; }
    HRESULT SetBytes(BSTR, DWORD, const BYTE*) override { return E_NOTIMPL; }

    std::string content;
    ULONGLONG statedSize = 0;
    HRESULT statAnswer = S_OK;
    size_t failAt = SIZE_MAX;

private:
    static constexpr ULONG kStep = 2;

    // CopyTo adds the reference that the caller has to release.
    HRESULT Open(IStream** stream) { return CComPtr<IStream>(this).CopyTo(stream); }

    size_t m_position = 0;
};

// Every getter's answer for one key, with outputs that held something before.
auto ReadEveryWay(const IPrinterPropertyBagAccess& values, const CXString& key)
{
    // A getter that left its output alone on a mismatch would give back "old" or 9, and the
    // comparison would fail.
    CXString text = L"old";
    CPString streamText = "old";
    ByteBuffer bytes{9}, stream{9}, compressed{9};
    values.GetPrinterPropertyBagString(key, text);
    values.GetPrinterPropertyBagBytes(key, bytes);
    values.GetPrinterPropertyBagStreamBuffer(key, stream);
    values.GetPrinterPropertyBagCompressedStreamBuffer(key, compressed);
    values.GetPrinterPropertyBagStreamAsCPString(key, streamText);
    EXPECT_EQ(compressed, stream);
    return std::tuple(values.GetPrinterPropertyBagBool(key), values.GetPrinterPropertyBagInteger(key), text, bytes,
                      stream, streamText);
}

using Answers = decltype(ReadEveryWay(std::declval<IPrinterPropertyBagAccess&>(), {}));

TEST(PrinterPropertyBagAccess, EachValueReadsBackInItsOwnTypeOnly)
{
    QueueBag queue;
    IPrinterPropertyBagAccess& values = queue.values;
    values.SetPrinterPropertyBagBool(L"bool", true);
    values.SetPrinterPropertyBagInteger(L"int", -7);
    values.SetPrinterPropertyBagString(L"text", L"Grüße");
    values.SetPrinterPropertyBagBytes(L"bytes", {0, 1, 2});
    values.SetPrinterPropertyBagBytes(L"no bytes", {});
    // The longer value goes first, so that leftovers of its 100 bytes would show up behind the two
    // bytes that replace it.
    values.SetPrinterPropertyBagStreamBuffer(L"stream", ByteBuffer(100, 'x'));
    values.SetPrinterPropertyBagStreamBuffer(L"stream", {0xC3, 0xBC});

    EXPECT_FALSE(values.IsPropertyBagNull());
    EXPECT_EQ(ReadEveryWay(values, L"bool"), Answers(true, 0, {}, {}, {}, {}));
    EXPECT_EQ(ReadEveryWay(values, L"int"), Answers(false, -7, {}, {}, {}, {}));
    EXPECT_EQ(ReadEveryWay(values, L"text"), Answers(false, 0, L"Grüße", {}, {}, {}));
    EXPECT_EQ(ReadEveryWay(values, L"bytes"), Answers(false, 0, {}, {0, 1, 2}, {}, {}));
    EXPECT_EQ(ReadEveryWay(values, L"stream"), Answers(false, 0, {}, {}, {0xC3, 0xBC}, "ü"));
    // An empty byte value reads the same as a key that was never set.
    EXPECT_EQ(ReadEveryWay(values, L"no bytes"), Answers());
    EXPECT_EQ(ReadEveryWay(values, L"missing"), Answers());
}

TEST(PrinterPropertyBagAccess, ARefusedWriteIsDroppedButLackOfMemoryIsThrown)
{
    QueueBag queue;
    {
        const PlatformHost::ScopedCallFailure refusal("IPrinterPropertyBag::Set", E_ACCESSDENIED);
        queue.values.SetPrinterPropertyBagString(L"key", L"value");
        queue.values.SetPrinterPropertyBagStreamBuffer(L"key", {1});
    }
    // This has to run before the next hook is set, since from then on the Boolean getter throws
    // for this key.
    EXPECT_EQ(ReadEveryWay(queue.values, L"key"), Answers());

    const PlatformHost::ScopedCallFailure noMemory("SysAllocString", E_OUTOFMEMORY);
    EXPECT_THROW(queue.values.GetPrinterPropertyBagBool(L"key"), CAtlException);
}

TEST(PrinterPropertyBagAccess, AStreamIsReadWholeOrNotAtAll)
{
    // The content has 7 bytes. A stated size of 8 leaves the stream one byte short, and a failure
    // at 4 discards the four bytes already read. The last size has 2 in its low 32 bits, so
    // cutting it to a ULONG would wrongly yield "tr".
    const struct
    {
        ULONGLONG statedSize;
        HRESULT statAnswer;
        size_t failAt;
        const char* expected;
    } kCases[] = {
        {7, S_OK, SIZE_MAX, "trickle"}, {8, S_OK, SIZE_MAX, ""},           {7, S_OK, 4, ""},
        {7, E_FAIL, SIZE_MAX, ""},      {0x100000002, S_OK, SIZE_MAX, ""},
    };
    for (const auto& test : kCases)
    {
        const auto bag = Platform::Make<TricklingBag>();
        bag->content = "trickle";
        bag->statedSize = test.statedSize;
        bag->statAnswer = test.statAnswer;
        bag->failAt = test.failAt;

        CPString text = "old";
        NativeComPrinterPropertyBagAccess(*bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT)
            .GetPrinterPropertyBagStreamAsCPString(L"key", text);
        EXPECT_EQ(text, test.expected) << &test - kCases;
    }
}

TEST(PrinterPropertyBagAccess, AShortWriteIsContinued)
{
    // At two bytes a call, the 7 bytes take four writes of 2, 2, 2 and 1, so a writer that stopped
    // after the first would leave "tr".
    const auto bag = Platform::Make<TricklingBag>();
    NativeComPrinterPropertyBagAccess(*bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT)
        .SetPrinterPropertyBagStreamBuffer(L"key", ByteBuffer::createByteBufferWithUtf8EncodedStringData(L"trickle"));
    EXPECT_EQ(bag->content, "trickle");
}

} // namespace
