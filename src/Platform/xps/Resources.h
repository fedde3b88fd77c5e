// The fonts, images, colour profiles, dictionaries and tickets of the object model. Internal to the platform.
#pragma once

#include "xps/Objects.h"

namespace Platform::Xps
{

struct PlainResources;
struct Resource;
using ResourcePtr = std::shared_ptr<const Resource>;
using ResourceList = std::vector<ResourcePtr>;

// What a resource puts into a package. It never changes, so that whatever uses it can share it.
struct Resource
{
    PartName name;
    std::string_view contentType;
    std::vector<BYTE> content; // never obfuscated
    bool isRestrictedFont = false;
    std::shared_ptr<const PlainResources> needs = {}; // what a dictionary refers to

    // The content as a package stores it.
    std::vector<BYTE> Stored() const;
};

std::vector<BYTE> ReadContent(IStream* stream);
HRESULT CreateStreamOver(std::span<const BYTE> content, IStream** stream);

template <typename Interface>
class ResourceObject : public PartObject<Interface>
{
public:
    explicit ResourceObject(Resource resource)
        : PartObject<Interface>(resource.name), m_resource(std::make_shared<Resource>(std::move(resource)))
    {}

    HRESULT GetStream(IStream** stream) final { return CreateStreamOver(m_resource->content, stream); }

    const ResourcePtr& Shared() const { return m_resource; }

private:
    ResourcePtr m_resource;
};

class Font final : public ResourceObject<IXpsOMFontResource>
{
public:
    Font(const PartName& name, std::vector<BYTE> content, XPS_FONT_EMBEDDING embedding, bool isContentObfuscated);

    HRESULT GetEmbeddingOption(XPS_FONT_EMBEDDING* embedding) override { return Answer(m_embedding, embedding); }

private:
    XPS_FONT_EMBEDDING m_embedding;
};

class Image final : public ResourceObject<IXpsOMImageResource>
{
public:
    Image(const PartName& name, std::vector<BYTE> content, XPS_IMAGE_TYPE type);

    HRESULT GetImageType(XPS_IMAGE_TYPE* type) override { return Answer(m_type, type); }

private:
    XPS_IMAGE_TYPE m_type;
};

using ColorProfile = ResourceObject<IXpsOMColorProfileResource>;
using RemoteDictionary = ResourceObject<IXpsOMRemoteDictionaryResource>;
using PrintTicket = ResourceObject<IXpsOMPrintTicketResource>;

// All kinds but dictionaries, which cannot refer to each other. The dictionaries of a page share the page's.
struct PlainResources
{
    using Fonts = Collection<IXpsOMFontResourceCollection, Font>;
    using Images = Collection<IXpsOMImageResourceCollection, Image>;
    using Profiles = Collection<IXpsOMColorProfileResourceCollection, ColorProfile>;

    CComPtr<Fonts> fonts = Make<Fonts>();
    CComPtr<Images> images = Make<Images>();
    CComPtr<Profiles> profiles = Make<Profiles>();
};

class PartResources final : public ComObject<IXpsOMPartResources>
{
public:
    HRESULT GetFontResources(IXpsOMFontResourceCollection** fonts) override;
    HRESULT GetImageResources(IXpsOMImageResourceCollection** images) override;
    HRESULT GetColorProfileResources(IXpsOMColorProfileResourceCollection** profiles) override;
    HRESULT GetRemoteDictionaryResources(IXpsOMRemoteDictionaryResourceCollection** dictionaries) override;

    const std::shared_ptr<const PlainResources>& Plain() const { return m_plain; }

    // What the collections hold now, and what their dictionaries refer to.
    ResourceList All() const;

private:
    using Dictionaries = Collection<IXpsOMRemoteDictionaryResourceCollection, RemoteDictionary>;

    std::shared_ptr<const PlainResources> m_plain = std::make_shared<PlainResources>();
    CComPtr<Dictionaries> m_dictionaries = Make<Dictionaries>();
};

} // namespace Platform::Xps
