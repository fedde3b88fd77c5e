#include "xps/Resources.h"

#include "com/WholeStream.h"
#include "opc/FontObfuscation.h"
#include "opc/Package.h"
#include "opc/XpsNames.h"

#include <unordered_set>

namespace Platform::Xps
{
namespace
{

constexpr std::pair<XPS_IMAGE_TYPE, std::string_view> kImageContentTypes[] = {
    {XPS_IMAGE_TYPE_JPEG, ContentTypes::kJpeg},
    {XPS_IMAGE_TYPE_PNG, ContentTypes::kPng},
    {XPS_IMAGE_TYPE_TIFF, ContentTypes::kTiff},
    {XPS_IMAGE_TYPE_WDP, ContentTypes::kHdPhoto},
};

// Fail does not return, so a type that is missing from the table ends in E_INVALIDARG.
std::string_view ContentTypeOf(XPS_IMAGE_TYPE type)
{
    for (const auto& [imageType, contentType] : kImageContentTypes)
    {
        if (imageType == type)
        {
            return contentType;
        }
    }
    Fail(E_INVALIDARG);
}

Resource FontResource(const PartName& name, std::vector<BYTE> content, XPS_FONT_EMBEDDING embedding,
                      bool isContentObfuscated)
{
    Check(embedding >= XPS_FONT_EMBEDDING_NORMAL && embedding <= XPS_FONT_EMBEDDING_RESTRICTED ? S_OK : E_INVALIDARG);
    if (isContentObfuscated)
    {
        ToggleFontObfuscation(name, content);
    }
    const bool isPlain = embedding == XPS_FONT_EMBEDDING_NORMAL;
    return {name, isPlain ? ContentTypes::kFont : ContentTypes::kObfuscatedFont, std::move(content),
            embedding == XPS_FONT_EMBEDDING_RESTRICTED};
}

} // namespace

std::vector<BYTE> Resource::Stored() const
{
    // Works on a copy, as content is shared and must stay plain.
    std::vector<BYTE> stored = content;
    if (contentType == ContentTypes::kObfuscatedFont)
    {
        ToggleFontObfuscation(name, stored);
    }
    return stored;
}

std::vector<BYTE> ReadContent(IStream* stream)
{
    return ReadWholeStream(Given(stream), kMaxPartSize);
}

// The memory stream holds its own copy of the bytes, so writing to it does not change the
// resource.
HRESULT CreateStreamOver(std::span<const BYTE> content, IStream** stream)
{
    RETURN_HR_IF(E_POINTER, !stream);
    *stream = SHCreateMemStream(content.data(), static_cast<UINT>(content.size()));
    return *stream ? S_OK : E_OUTOFMEMORY;
}

Font::Font(const PartName& name, std::vector<BYTE> content, XPS_FONT_EMBEDDING embedding, bool isContentObfuscated)
    : ResourceObject(FontResource(name, std::move(content), embedding, isContentObfuscated)), m_embedding(embedding)
{}

Image::Image(const PartName& name, std::vector<BYTE> content, XPS_IMAGE_TYPE type)
    : ResourceObject({name, ContentTypeOf(type), std::move(content)}), m_type(type)
{}

HRESULT PartResources::GetFontResources(IXpsOMFontResourceCollection** fonts)
{
    return m_plain->fonts.CopyTo(fonts);
}

HRESULT PartResources::GetImageResources(IXpsOMImageResourceCollection** images)
{
    return m_plain->images.CopyTo(images);
}

HRESULT PartResources::GetColorProfileResources(IXpsOMColorProfileResourceCollection** profiles)
{
    return m_plain->profiles.CopyTo(profiles);
}

HRESULT PartResources::GetRemoteDictionaryResources(IXpsOMRemoteDictionaryResourceCollection** dictionaries)
{
    return m_dictionaries.CopyTo(dictionaries);
}

ResourceList PartResources::All() const
{
    ResourceList all;
    const auto addEach = [&](const auto& collection) {
        for (const auto& item : collection->Items())
        {
            all.push_back(item->Shared());
        }
    };
    std::unordered_set<const PlainResources*> added;
    const auto addOnce = [&](const PlainResources* plain) {
        // A page and its dictionaries can share one PlainResources, and the set keeps its items
        // from being listed again for each of them. The pointer is null for a dictionary made
        // without resources.
        if (plain && added.insert(plain).second)
        {
            addEach(plain->fonts);
            addEach(plain->images);
            addEach(plain->profiles);
        }
    };

    addOnce(m_plain.get());
    for (const CComPtr<RemoteDictionary>& dictionary : m_dictionaries->Items())
    {
        addOnce(dictionary->Shared()->needs.get());
    }
    addEach(m_dictionaries);
    return all;
}

} // namespace Platform::Xps
