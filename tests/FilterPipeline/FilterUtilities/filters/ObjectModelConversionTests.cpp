#include "com/ComObject.h"
#include "filters/MsOMConvertor.h"
#include "support/FakeParts.h"
#include "support/Streams.h"
#include "support/TestPipeline.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

namespace
{

// A part of any kind, with the least that the conversions ask of it.
template <typename Interface>
class FakePart : public Platform::ComObject<Interface>
{
public:
    HRESULT GetUri(BSTR* uri) override { return CComBSTR(L"/Part").CopyTo(uri); }
    HRESULT GetStream(IPrintReadStream** stream) override
    {
        return PlatformHost::CreatePrintReadStream("content").CopyTo(stream);
    }
};

template <typename Interface>
class FakeFont : public FakePart<Interface>
{
public:
    FakeFont(int options, int restriction) : m_options(options), m_restriction(restriction) {}

    HRESULT GetFontProperties(BSTR* contentType, EXpsFontOptions* options) override
    {
        *options = EXpsFontOptions(m_options);
        return CComBSTR(L"font").CopyTo(contentType);
    }
    HRESULT SetFontOptions(EXpsFontOptions) override { return E_NOTIMPL; }

protected:
    int m_options;
    int m_restriction;
};

class FakeFont2 final : public FakeFont<IPartFont2>
{
public:
    using FakeFont::FakeFont;

    HRESULT GetFontRestriction(EXpsFontRestriction* restriction) override
    {
        *restriction = EXpsFontRestriction(m_restriction);
        return S_OK;
    }
};

class FakeImage final : public FakePart<IPartImage>
{
public:
    explicit FakeImage(LPCWSTR contentType) : m_contentType(contentType) {}

    HRESULT GetImageProperties(BSTR* contentType) override { return m_contentType.CopyTo(contentType); }
    HRESULT SetImageContent(const wchar_t*) override { return E_NOTIMPL; }

private:
    CComBSTR m_contentType;
};

// "name=content" for each resource.
template <typename Collection>
std::string Describe(IXpsOMPartResources& resources, HRESULT (IXpsOMPartResources::*get)(Collection**))
{
    CComPtr<Collection> collection;
    EXPECT_EQ((resources.*get)(&collection), S_OK);
    std::string description;
    CComPtr<typename Collection::Item> item;
    for (UINT32 index = 0; SUCCEEDED(collection->GetAt(index, &item)); ++index)
    {
        CComPtr<IOpcPartUri> name;
        CComPtr<IStream> content;
        EXPECT_EQ(item->GetPartName(&name), S_OK);
        EXPECT_EQ(item->GetStream(&content), S_OK);
        description += Platform::NameOf(*name).Text() + "=" + ReadStream(content) + ";";
    }
    return description;
}

class ObjectModelConversion : public testing::Test
{
protected:
    ObjectModelConversion()
    {
        EXPECT_EQ(factory.CoCreateInstance(CLSID_XpsOMObjectFactory), S_OK);
        EXPECT_EQ(opcFactory.CoCreateInstance(CLSID_OpcFactory), S_OK);
    }

    void ForEachPage(const XpsJob& job, const std::function<void(IFixedPage&)>& check)
    {
        TestPipeline test;
        HookedXpsFilter& filter = test.Add<HookedXpsFilter>();
        filter.onPage = [&](IFixedPage& page) {
            check(page);
            return filter.SendPage(page);
        };
        EXPECT_EQ(test.Run(job).status, S_OK);
        EXPECT_GT(filter.GetFixedPageCount(), 0U);
    }

    CComPtr<IXpsOMObjectFactory> factory;
    CComPtr<IOpcFactory> opcFactory;
};

} // namespace

TEST_F(ObjectModelConversion, APipelinePageComesWithAllItsResources)
{
    const std::string dictionary = "<ResourceDictionary xmlns='http://schemas.microsoft.com/xps/2005/06'/>";
    const std::string font = "/00000000-0000-0000-0000-000000000020.odttf"; // masks the case of two letters
    XpsJob job;
    job.Part("/b.dict", dictionary)
        .Part(font, std::string(32, 'f'))
        .Part("/i.png", "image")
        .Part("/a.dict", dictionary);
    job.Part("/p.icc", "profile").Part("/other.bin", "skipped");
    job.Document().Page({}, {"/b.dict", font, "/other.bin", "/i.png", "/a.dict", "/p.icc"});

    ForEachPage(job, [&](IFixedPage& page) {
        const CComPtr<IXpsOMPartResources> resources = CollectPageResources(&page, factory, opcFactory);
        EXPECT_EQ(Describe(*resources, &IXpsOMPartResources::GetFontResources),
                  font + "=FfffffffffffffffFfffffffffffffff;");
        EXPECT_EQ(Describe(*resources, &IXpsOMPartResources::GetImageResources), "/i.png=image;");
        EXPECT_EQ(Describe(*resources, &IXpsOMPartResources::GetColorProfileResources), "/p.icc=profile;");
        EXPECT_EQ(Describe(*resources, &IXpsOMPartResources::GetRemoteDictionaryResources),
                  "/b.dict=" + dictionary + ";/a.dict=" + dictionary + ";");

        const CComPtr<IXpsOMPage> converted = CreateXpsOMPageFromIFixedPage(&page, factory, opcFactory);
        const CComPtr<IStream> markup = MakeStream();
        XPS_SIZE size{};
        EXPECT_EQ(converted->GetPageDimensions(&size), S_OK);
        EXPECT_EQ(size.height, 1056);
        EXPECT_EQ(converted->Write(markup, FALSE), S_OK);
        EXPECT_EQ(ReadStream(markup), ContentOf(page));
    });
}

TEST_F(ObjectModelConversion, DamagedMarkupIsThrown)
{
    XpsJob job;
    job.Part("/bad.dict", "<Other/>").Document().Page({}, {"/bad.dict"}).Page({}, {}, "<Unclosed>");
    ForEachPage(job, [&](IFixedPage& page) {
        EXPECT_EQ(THROWN_HR(CreateXpsOMPageFromIFixedPage(&page, factory, opcFactory)), XPS_E_INVALID_MARKUP);
    });
}

TEST_F(ObjectModelConversion, AFontsEmbeddingFollowsItsOptionsAndRestriction)
{
    using Platform::Make;
    const std::pair<CComPtr<IPartFont>, XPS_FONT_EMBEDDING> cases[] = {
        {Make<FakeFont2>(0, 0x2), XPS_FONT_EMBEDDING_NORMAL},
        {Make<FakeFont2>(1, 0x2), XPS_FONT_EMBEDDING_RESTRICTED},
        {Make<FakeFont2>(1, 0x4), XPS_FONT_EMBEDDING_RESTRICTED},
        {Make<FakeFont2>(1, 0x8), XPS_FONT_EMBEDDING_OBFUSCATED},
        {Make<FakeFont2>(7, 0x2), XPS_FONT_EMBEDDING_OBFUSCATED},
        {Make<FakeFont<IPartFont>>(1, 0x2), XPS_FONT_EMBEDDING_OBFUSCATED},
    };
    for (const auto& [font, expected] : cases)
    {
        XPS_FONT_EMBEDDING embedding{};
        EXPECT_EQ(CreateFontFromIPartFont(font, factory, opcFactory)->GetEmbeddingOption(&embedding), S_OK);
        EXPECT_EQ(embedding, expected);
    }
}

TEST_F(ObjectModelConversion, AnImagesTypeFollowsItsContentType)
{
    const auto convert = [&](LPCWSTR contentType) {
        XPS_IMAGE_TYPE type{};
        CreateImageFromIPartImage(Platform::Make<FakeImage>(contentType), factory, opcFactory)->GetImageType(&type);
        return type;
    };
    EXPECT_EQ(convert(L"image/jpeg"), XPS_IMAGE_TYPE_JPEG);
    EXPECT_EQ(convert(L"IMAGE/PNG"), XPS_IMAGE_TYPE_PNG);
    EXPECT_EQ(convert(L"image/tiff"), XPS_IMAGE_TYPE_TIFF);
    EXPECT_EQ(convert(L"image/vnd.ms-photo"), XPS_IMAGE_TYPE_WDP);
    EXPECT_EQ(THROWN_HR(convert(L"image/gif")), E_INVALIDARG);
}

TEST_F(ObjectModelConversion, AFailureOfThePartIteratorEndsTheWalk)
{
    for (const char* method : {"GetXpsPartIterator", "Current", "Next"})
    {
        const CComPtr<FakePage> page = Platform::Make<FakePage>();
        page->resources = {{L"/Part", Platform::Make<FakeObject<IUnknown>>()}};
        page->fault = {method};
        EXPECT_EQ(THROWN_HR(CollectPageResources(page, factory, opcFactory)), FakePage::kFault) << method;
    }
}
