/*
 * Checks the copying of a print read stream into an IStream: the copy holds the bytes that were
 * delivered, whatever length was announced, and failures surface as exceptions.
 */
#include "filters/MsOMConvertor.h"
#include "host/CallHooks.h"
#include "host/Pipeline.h"
#include "kernel/Unicode.h"
#include "support/FakeParts.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using Platform::Make;

namespace
{

// Delivers three bytes at a time, never reports its end, and may announce more than it has.
class TricklingStream final : public Platform::ComObject<IPrintReadStream>
{
public:
    TricklingStream(std::string content, ULONGLONG announced) : m_content(std::move(content)), m_announced(announced) {}

    std::vector<ULONG> requests;

    HRESULT Seek(LONGLONG, DWORD origin, ULONGLONG* position) override
    {
        // The end position is the announced length, which a caller may take for the size.
        if (origin == STREAM_SEEK_END)
        {
            *position = m_announced;
        }
        return S_OK;
    }

    HRESULT ReadBytes(void* buffer, ULONG requested, ULONG* read, BOOL* endOfFile) override
    {
        requests.push_back(requested);
        *read = ULONG(m_content.copy(static_cast<char*>(buffer), std::min(requested, 3u)));
        *endOfFile = FALSE;
        m_content.erase(0, *read);
        return S_OK;
    }

private:
    std::string m_content;
    ULONGLONG m_announced;
};

} // namespace

// Reading goes on until the announced length is reached or a read gives nothing. Eight bytes are
// requested as 8, 5 and 2. With 4 of 100 announced, the requests are 100, 97 and 96, and the last
// comes back empty. A length of 0 causes no read.
TEST(StreamCopy, HoldsExactlyTheBytesThatWereRead)
{
    const struct
    {
        std::string content;
        ULONGLONG announced;
        std::vector<ULONG> requests;
    } cases[] = {
        {"abcdefgh", 8, {8, 5, 2}},
        {"abcd", 100, {100, 97, 96}},
        {"", 0, {}},
    };
    for (const auto& [content, announced, requests] : cases)
    {
        const auto source = Make<TricklingStream>(content, announced);
        EXPECT_EQ(Platform::AsText(Platform::ReadAll(*CreateIStreamFromIPrintReadStream(source))), content);
        EXPECT_EQ(source->requests, requests);
    }
}

TEST(StreamCopy, ThrowsEveryFailure)
{
    EXPECT_EQ(THROWN_HR(GetIStreamFromPart(nullptr)), E_INVALIDARG);
    EXPECT_EQ(THROWN_HR(GetIStreamFromPart(Make<FakePage>())), E_NOTIMPL);

    // A failed read keeps its own code, while a failed allocation becomes E_OUTOFMEMORY although
    // the hook answers E_ABORT.
    const std::pair<const char*, HRESULT> cases[] = {{"ReadBytes", E_ABORT}, {"GlobalAlloc", E_OUTOFMEMORY}};
    for (const auto& [call, expected] : cases)
    {
        const PlatformHost::ScopedCallFailure failure(call, E_ABORT);
        EXPECT_EQ(THROWN_HR(CreateIStreamFromIPrintReadStream(PlatformHost::CreatePrintReadStream("x"))), expected);
    }
}
