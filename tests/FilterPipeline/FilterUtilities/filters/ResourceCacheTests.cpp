/*
 * Checks a cache that writes a resource part once for each key and relates the stored part to
 * later pages that need it. The fixture runs a job through a pipeline, writes resources from the
 * page callback and then reads the finished package. PictureWriter counts its writes, which
 * reveals whether the cache was used. Error paths use fake pages that fail in a chosen method.
 */
#include "kernel/Unicode.h"
#include "support/FakeParts.h"
#include "support/TestPipeline.h"

#include <gtest/gtest.h>

using Platform::Make;

namespace
{

// The key is also the picture's content, so the bytes in the package tell which writer produced
// them.
struct PictureWriter final : IResWriter
{
    PictureWriter(const wchar_t* pictureKey, const wchar_t* pictureUri) : key(pictureKey), uri(pictureUri) {}

    HRESULT Write(void* part, IPrintWriteStream* stream) override
    {
        // Counted before beforeWrite can fail, so unsuccessful attempts are included.
        ++writes;
        RETURN_IF_FAILED(beforeWrite());
        // The cast relies on the part having the interface that GetPartIID names; the two have to
        // be changed together.
        RETURN_IF_FAILED(static_cast<IPartImage*>(part)->SetImageContent(L"image/png"));
        return WriteText(*stream, Platform::ToUtf8(key.View()));
    }

    HRESULT GetKey(BSTR* out) override { return key ? key.CopyTo(out) : E_ABORT; }
    HRESULT GetPartURI(BSTR* out) override { return uri.CopyTo(out); }
    REFIID GetPartIID() override { return IID_IPartImage; }

    CComBSTR key;
    CComBSTR uri;
    std::function<HRESULT()> beforeWrite = [] { return S_OK; };
    int writes = 0;
};

class ResourceCacheTest : public testing::Test, protected TestPipeline
{
protected:
    // Runs the work on each page of the job, and answers the output.
    ZipEntries ForEachPage(const XpsJob& job, const std::function<void(IFixedPage&)>& work)
    {
        m_filter.onPage = [&](IFixedPage& page) {
            // The work comes first so that the page already has its relations when it is sent.
            work(page);
            return m_filter.SendPage(page);
        };
        EXPECT_EQ(TestPipeline::Run(job).reason, "");
        return ReadZip(output);
    }

    // Lets a test pass a writer in braces. Inside, the parameter is an lvalue, so the call goes to
    // the other overload.
    HRESULT Write(IFixedPage& page, PictureWriter&& writer) { return Write(page, writer); }
    HRESULT Write(IFixedPage& page, PictureWriter& writer)
    {
        return m_cache.WriteResource(m_filter.GetConsumer(), &page, &writer);
    }

    // The pipeline is a base class and exists by now. The cache reference is taken from this
    // filter, so it must follow it.
    HookedXpsFilter& m_filter = Add<HookedXpsFilter>();
    CFileResourceCache& m_cache = m_filter.GetResourceCache();
};

} // namespace

// Keys differ by case: four calls over two pages give two writes, one for logo and one for LOGO.
TEST_F(ResourceCacheTest, WritesEachKeyOnceAndRelatesEveryPage)
{
    PictureWriter lower(L"logo", L"/1.png");
    PictureWriter upper(L"LOGO", L"/2.png");
    const ZipEntries entries = ForEachPage(XpsJob::WithPages(2), [&](IFixedPage& page) {
        EXPECT_EQ(Write(page, lower), S_OK);
        EXPECT_EQ(Write(page, upper), S_OK);
    });

    EXPECT_EQ(lower.writes + upper.writes, 2);
    EXPECT_EQ(entries.at("1.png") + entries.at("2.png"), "logoLOGO");
    EXPECT_NE(entries.at("Documents/1/Pages/_rels/2.fpage.rels").find("/1.png"), std::string::npos);

    // m_cache refers to the filter's own cache, so the assignment below empties that one. The copy
    // is taken before and must keep its entries.
    const CFileResourceCache copy = m_cache;
    m_cache = CFileResourceCache();
    CComBSTR uri;
    CComPtr<IPartBase> part;
    EXPECT_EQ(copy.GetURI(upper.key, &uri), S_OK);
    EXPECT_TRUE(uri == L"/2.png");
    ASSERT_EQ(copy.GetIPartBaseFromCache(lower.key, &part), S_OK);
    EXPECT_EQ(UriOf(*part), "/1.png");
    EXPECT_EQ(m_cache.GetURI(upper.key, &uri), E_FAIL);
}

// A part that could not be written must be tried again, but one that was written stays cached even
// if relating it to the page failed.
TEST_F(ResourceCacheTest, AFailedWriteIsNotCachedButAFailedRelationIs)
{
    const ZipEntries entries = ForEachPage(XpsJob::WithPages(1), [&](IFixedPage& page) {
        const auto fake = Make<FakePage>();
        fake->fault = {"SetPagePart"};
        PictureWriter writer(L"logo", L"/1.png");

        EXPECT_EQ(Write(*fake, {nullptr, L"/1.png"}), E_ABORT);
        EXPECT_TRUE(FAILED(Write(*fake, {L"logo", L"/no/name/"})));
        writer.beforeWrite = [] { return E_ABORT; };
        EXPECT_EQ(Write(*fake, writer), E_ABORT);
        writer.beforeWrite = []() -> HRESULT { throw std::bad_alloc(); };
        EXPECT_EQ(Write(*fake, writer), E_FAIL);
        writer.beforeWrite = [] { return S_OK; };
        // The third counted write succeeds and the relation then fails. The next call, on the real
        // page, needs no fourth write.
        EXPECT_EQ(Write(*fake, writer), FakePage::kFault);
        EXPECT_EQ(Write(page, writer), S_OK);
        EXPECT_EQ(writer.writes, 3);
    });
    EXPECT_EQ(entries.at("1.png"), "logo");
}

// Parts that a page already carries are cached under their own URI. The prefix has to stand at the
// start, so /Old/Notes/B.png is left out.
TEST_F(ResourceCacheTest, ReusesWhatAPageCarriesUnderThePrefix)
{
    XpsJob job;
    job.Part("/Notes/A.png", "a").Part("/Old/Notes/B.png", "b");
    job.Document().Page("", {"/Notes/A.png", "/Old/Notes/B.png"}).Page();
    PictureWriter writer(L"/Notes/A.png", L"/Again.png");
    const ZipEntries entries = ForEachPage(job, [&](IFixedPage& page) {
        // The second page carries nothing, and seeding from it must succeed without losing the
        // first page's entry.
        EXPECT_EQ(m_cache.InitializeWithAnnotationResourcesEmbeddedByClient(&page, L"/Notes"), S_OK);
        EXPECT_EQ(Write(page, writer), S_OK);
    });

    CComBSTR uri;
    EXPECT_TRUE(m_cache.IsSeeded());
    EXPECT_EQ(writer.writes, 0);
    EXPECT_EQ(m_cache.GetURI(CComBSTR(L"/Old/Notes/B.png"), &uri), E_FAIL);
    EXPECT_NE(entries.at("Documents/1/Pages/_rels/2.fpage.rels").find("/Notes/A.png"), std::string::npos);
}

TEST(ResourceCache, SeedingEndsAtTheFirstFailure)
{
    for (const std::string method : {"GetXpsPartIterator", "Current", "Next", ""})
    {
        const auto page = Make<FakePage>();
        // Neither object is a part. In the "Next" case the fault is still expected, so an entry
        // outside the prefix has to be skipped without asking for its interface.
        page->resources = {{L"/Other", Make<FakeObject<IUnknown>>()}, {L"/Notes/NoPart", Make<FakeObject<IUnknown>>()}};
        page->fault = {method};
        EXPECT_EQ(CFileResourceCache().InitializeWithAnnotationResourcesEmbeddedByClient(page, L"/Notes"),
                  method.empty() ? E_NOINTERFACE : FakePage::kFault);
    }
}

TEST(ResourceCache, RefusesMissingArguments)
{
    CFileResourceCache cache;
    PictureWriter writer(L"key", L"/1.png");
    CComBSTR uri;
    CComPtr<IPartBase> part;

    EXPECT_EQ(cache.WriteResource(nullptr, Make<FakePage>(), &writer), E_POINTER);
    // The missing output is reported ahead of the missing key.
    EXPECT_EQ(cache.GetURI(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(cache.GetURI(CComBSTR(L""), &uri), E_INVALIDARG);
    EXPECT_EQ(cache.GetIPartBaseFromCache(writer.key, nullptr), E_POINTER);
    EXPECT_EQ(cache.GetIPartBaseFromCache(nullptr, &part), E_INVALIDARG);
    EXPECT_EQ(cache.GetIPartBaseFromCache(writer.key, &part), E_FAIL);
}
