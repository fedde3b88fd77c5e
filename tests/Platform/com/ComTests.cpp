/*
 * Checks the COM basics that the other code rests on: strings, variants, streams and activation.
 * Stream tests run the same steps in memory and on a file, and a stream without end shows how far
 * the reading helpers go. Failures that are hard to bring about, such as a lack of memory or of
 * file descriptors, are forced through hooks that last for one scope.
 */
#include "com/ComObject.h"
#include "com/Variant.h"
#include "host/CallHooks.h"
#include "host/OpenFilesWatch.h"
#include "kernel/Unicode.h"
#include "support/Files.h"
#include "support/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

TEST(Bstr, KnowsItsLengthInCodeUnits)
{
    // The length is stored and not searched for, so a null inside the text counts. A character
    // beyond U+FFFF counts as two units.
    EXPECT_EQ(CComBSTR(std::wstring_view(L"a\0b", 3)).Length(), 3U);
    EXPECT_EQ(CComBSTR(L"\U0001F600").View(), (std::wstring{0xD83D, 0xDE00}));
    EXPECT_EQ(SysStringLen(nullptr), 0U);

    const PlatformHost::ScopedCallFailure noMemory("SysAllocString", E_OUTOFMEMORY);
    EXPECT_THROW(CComBSTR(L"text"), CAtlException);
}

TEST(Bstr, ComparesAsADictionaryButEqualsOnlyTheSameText)
{
    // Null and empty are equal. By code, apple would come after Banana, so the order is that of a
    // dictionary. The soft hyphen carries no weight in it, yet the two texts must not come out as
    // equal.
    const std::tuple<const wchar_t*, const wchar_t*, HRESULT> cases[] = {
        {nullptr, L"", VARCMP_EQ},
        {L"apple", L"Banana", VARCMP_LT},
        {L"A", L"a", VARCMP_GT},
        {L"ab", L"a\u00ADb", VARCMP_LT}, // a character that collation ignores
    };
    for (const auto& [left, right, order] : cases)
    {
        EXPECT_EQ(VarBstrCmp(CComBSTR(left), CComBSTR(right), LOCALE_USER_DEFAULT, 0), order);
    }
}

TEST(Variant, ACopyOwnsItsValue)
{
    CComVariant object(MakeStream("kept").p);
    CComVariant text(L"kept");
    const CComVariant objectCopy = object;
    const CComVariant textCopy = text;
    // Empties both originals, so a copy that only borrowed the stream or the string would be left
    // with nothing valid.
    object = text = CComVariant();

    EXPECT_EQ(ReadStream(CComQIPtr<IStream>(objectCopy.punkVal)), "kept");
    EXPECT_EQ(BstrView(textCopy.bstrVal), L"kept");
}

TEST(Stream, SeeksGrowsAndEndsAlikeInMemoryAndInAFile)
{
    const TemporaryFolder folder;
    const std::wstring path = Platform::FromUtf8((folder / "file").native());
    CComPtr<IStream> file;
    EXPECT_EQ(SHCreateStreamOnFileW(path.c_str(), STGM_READ, &file), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(SHCreateStreamOnFileW(path.c_str(), STGM_READWRITE | STGM_CREATE, &file), S_OK);

    for (const CComPtr<IStream>& stream : {MakeStream(), file})
    {
        stream->Write("abc", 3, nullptr);
        // The position is 3 after the write, so going back 4 would lead before the start.
        EXPECT_EQ(stream->Seek({-4}, STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
        // Two past the end of three bytes is position 5. Reading there succeeds with a count of 0,
        // and writing there fills bytes 3 and 4 with zeros, which makes six bytes in all.
        stream->Seek({2}, STREAM_SEEK_END, nullptr);

        char byte = 0;
        ULONG count = 9;
        EXPECT_EQ(stream->Read(&byte, 1, &count), S_OK);
        EXPECT_EQ(count, 0U);

        stream->Write("z", 1, nullptr);
        EXPECT_EQ(ReadStream(stream), std::string("abc\0\0z", 6));
        stream->SetSize({2});
        EXPECT_EQ(ReadStream(stream), "ab");
    }
    // One byte over the limit is an error, while the last stream test reads the same four bytes
    // with a limit of 4.
    EXPECT_THROW(Platform::ReadAll(*MakeStream("four"), 3), Platform::Failure);
}

namespace
{

// Without end, each read answered in full; or answered with more than was asked, where nothing is written.
class EndlessStream final : public Platform::ComObject<ISequentialStream>
{
public:
    explicit EndlessStream(bool writes) : m_writes(writes) {}

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override
    {
        if (m_writes)
        {
            std::memset(buffer, 'x', size);
        }
        // Counts what was asked for, which lets the test see how much a reader would have taken.
        given += size;
        *read = m_writes ? size : size + 1;
        return S_OK;
    }

    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

    size_t given = 0;

private:
    bool m_writes;
};

} // namespace

// An endless stream costs no more than its limit, and a stream that answers more than it wrote hands on only zeros.
TEST(Stream, IsReadNoFurtherThanABytePastTheLimit)
{
    const CComPtr<EndlessStream> endless = Platform::Make<EndlessStream>(true);
    EXPECT_EQ(Platform::ReadAtMost(*endless, 40'000), std::vector<BYTE>(40'000, 'x'));
    EXPECT_EQ(endless->given, 40'000U);
    try
    {
        Platform::ReadAll(*endless, 100'000);
        ADD_FAILURE() << "read without end";
    }
    catch (const Platform::Failure& failure)
    {
        EXPECT_EQ(failure.Code(), HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    }
    // The first read took 40,000. The second asks for 100,001, because only the byte past the
    // limit tells a stream that is too long from one that just fits.
    EXPECT_EQ(endless->given, 140'001U);

    EXPECT_EQ(Platform::ReadAtMost(*Platform::Make<EndlessStream>(false), 40'000), std::vector<BYTE>(40'000, 0));
    EXPECT_EQ(Platform::AsText(Platform::ReadAll(*MakeStream("four"), 4)), "four");
}

// Its callers take a file that they cannot open for a damaged one, and a watch tells the host what happened.
TEST(Stream, AnOpenForWhichNoDescriptorIsLeftIsNotedWithItsFile)
{
    constexpr HRESULT kTooManyOpenFiles = HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES);
    const TemporaryFolder folder;
    WriteFile(folder / "file", "bytes");
    const std::wstring path = Platform::FromUtf8((folder / "file").native());
    // The hook makes the open fail with the given code, although the file exists and could be
    // read.
    const auto open = [&](HRESULT hooked) {
        const PlatformHost::ScopedCallFailure failure("SHCreateStreamOnFileW", hooked);
        CComPtr<IStream> stream;
        return SHCreateStreamOnFileW(path.c_str(), STGM_READ, &stream);
    };

    const PlatformHost::OpenFilesWatch watch;
    EXPECT_EQ(open(E_ABORT), HRESULT_FROM_WIN32(ERROR_GEN_FAILURE)); // an input/output error
    EXPECT_FALSE(watch.HasRunOut());
    // Joined before the next check, so the shortage has certainly happened by then. A watch notes
    // only those of its own thread.
    std::thread([&] { EXPECT_EQ(open(kTooManyOpenFiles), kTooManyOpenFiles); }).join();
    EXPECT_FALSE(watch.HasRunOut()) << "another thread's shortage";

    EXPECT_EQ(open(kTooManyOpenFiles), kTooManyOpenFiles);
    EXPECT_TRUE(watch.HasRunOut());
    EXPECT_EQ(watch.File(), folder / "file");
    EXPECT_EQ(watch.Reason(), "too many open files");
    EXPECT_FALSE(PlatformHost::OpenFilesWatch().HasRunOut()) << "a later watch";
}

TEST(Activation, NeedsAnApartmentAndAKnownClass)
{
    CComPtr<IStream> object;
    EXPECT_EQ(object.CoCreateInstance(GUID_NULL), REGDB_E_CLASSNOTREG);

    // Gives up the apartment that the test program opened at its start. It has to be opened again
    // below, or later tests would run without one and the final release would have nothing to
    // match. S_OK, and not S_FALSE, shows that it was really closed.
    CoUninitialize();
    EXPECT_EQ(object.CoCreateInstance(GUID_NULL), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
}
