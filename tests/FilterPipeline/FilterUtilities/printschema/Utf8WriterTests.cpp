/*
 * Checks the code that turns wide text into UTF-8 and writes it to print streams, and the SAX
 * handler that escapes text. A stream that takes little at a time and can fill up stands in for
 * the printer, and a table runs the same cases over three ways of writing. The remaining tests
 * look at buffers, escaping and reference counts.
 */
#include "com/ComObject.h"
#include "printschema/SaxHandler.h"
#include "printschema/WideToUtf8.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Takes at most three bytes a call, and answers `whenFull` once it holds its capacity.
struct SlowStream : Platform::ComObject<IPrintWriteStream, ISequentialStream>
{
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override
    {
        *written = std::min({size, ULONG(3), ULONG(capacity - bytes.size())});
        bytes.append(static_cast<const char*>(buffer), *written);
        // With the default answer a full stream reports success and takes nothing, which a writer
        // has to notice from the count.
        return *written == 0 ? whenFull : S_OK;
    }

    HRESULT WriteBytes(const void* buffer, ULONG size, ULONG* written) override { return Write(buffer, size, written); }
    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    void Close() override {}

    std::string bytes;
    size_t capacity = 100;
    HRESULT whenFull = S_OK;
};

struct Handler : CSaxHandler
{
    using CSaxHandler::EscapeEntity;
    using CSaxHandler::WriteToPrintStream;
};

using Writer = std::function<HRESULT(const CXString&, SlowStream*)>;

// The type of each stream parameter picks the overload. A SlowStream passed directly would fit
// both.
const Writer kWriters[] = {
    [](const CXString& text, IPrintWriteStream* stream) { return CWideToUTF8::WriteToPrintStream(&text, stream); },
    [](const CXString& text, IPrintWriteStream* stream) { return Handler().WriteToPrintStream(&text, stream); },
    [](const CXString& text, ISequentialStream* stream) { return Handler().WriteToPrintStream(&text, stream); },
};

} // namespace

TEST(Utf8Writers, WriteEveryByteHoweverLittleTheStreamTakes)
{
    for (const Writer& write : kWriters)
    {
        SlowStream stream;
        EXPECT_EQ(write(L"a\u00E9\u20AC\U0001F5A8z", &stream), S_OK);
        // The text is 1 + 2 + 3 + 4 + 1 = 11 bytes, and the four-byte character cannot fit into
        // one call.
        EXPECT_EQ(stream.bytes, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x96\xA8z");
    }
}

TEST(Utf8Writers, FailWhenNotAllIsWritten)
{
    constexpr HRESULT kDiskFull = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    for (const Writer& write : kWriters)
    {
        SlowStream stream;
        EXPECT_EQ(write(L"", &stream), E_FAIL);
        EXPECT_EQ(write(L"text", nullptr), E_POINTER);

        stream.capacity = 4;
        // The stream takes three bytes, then one, then none. The writer must stop there instead of
        // trying for ever.
        EXPECT_EQ(write(L"too long", &stream), E_FAIL);
        stream.whenFull = kDiskFull;
        EXPECT_EQ(write(L"more", &stream), kDiskFull);
        EXPECT_EQ(stream.bytes, "too ");
    }
}

TEST(Utf8Writers, ANullTextIsAnsweredByTheHandlerAndThrownByTheConverter)
{
    SlowStream stream;
    IPrintWriteStream* output = &stream;
    EXPECT_EQ(Handler().WriteToPrintStream(nullptr, output), E_POINTER);
    EXPECT_EQ(THROWN_HR(CWideToUTF8::WriteToPrintStream(nullptr, output)), E_POINTER);
}

TEST(CWideToUTF8, ReadsItsTextAnewAndSharesNoBufferWithACopy)
{
    // The copy is made after the text has changed and must give the new text, while the first
    // buffer still holds the two bytes of U+00E9.
    CXString text = L"\u00E9";
    CWideToUTF8 converter(&text);
    void* bytes = nullptr;
    ULONG count = 0;
    ASSERT_EQ(converter.GetBuffer(&bytes, &count), S_OK);

    text = L"changed";
    CWideToUTF8 copy = converter;
    void* copyBytes = nullptr;
    ULONG copyCount = 0;
    ASSERT_EQ(copy.GetBuffer(&copyBytes, &copyCount), S_OK);

    EXPECT_EQ(std::string(static_cast<char*>(bytes), count), "\xC3\xA9");
    EXPECT_EQ(std::string(static_cast<char*>(copyBytes), copyCount), "changed");
    EXPECT_EQ(converter.GetBuffer(&bytes, nullptr), E_POINTER);
}

TEST(CSaxHandler, EscapesEachSpecialCharacterOnce)
{
    // Text that looks escaped already is escaped again, and the ampersands of new entities must
    // not be.
    const std::pair<LPCWSTR, LPCWSTR> cases[] = {
        {L"a<b & 'c' > \"d\"", L"a&lt;b &amp; &apos;c&apos; &gt; &quot;d&quot;"},
        {L"&amp;", L"&amp;amp;"},
        {L"plain", L"plain"},
        {nullptr, nullptr},
    };
    for (const auto& [raw, escaped] : cases)
    {
        CComBSTR text(raw);
        EXPECT_EQ(Handler().EscapeEntity(&text.m_str), S_OK);
        EXPECT_STREQ(text, escaped);
    }
    EXPECT_EQ(Handler().EscapeEntity(nullptr), E_POINTER);
}

TEST(CSaxHandler, IsAContentHandlerThatLivesByItsReferences)
{
    CComPtr<IUnknown> object;
    object.Attach(new CSaxHandler);
    const CComQIPtr<ISAXContentHandler> handler(object);
    // The queried interface now holds the only reference, so the call below would fail on an
    // object that did not count it.
    object.Release();

    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->characters(L"text", 4), S_OK);
}
