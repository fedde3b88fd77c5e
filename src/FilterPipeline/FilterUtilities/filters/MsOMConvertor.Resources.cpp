#include "filters/MsOMConvertor.h"

#include "LowLevelFacilities/Throw.h"
#include "Strings/CXString.h"

#include <vector>

namespace
{

constexpr std::pair<LPCWSTR, XPS_IMAGE_TYPE> kImageTypes[] = {
    {L"image/jpeg", XPS_IMAGE_TYPE_JPEG},
    {L"image/png", XPS_IMAGE_TYPE_PNG},
    {L"image/tiff", XPS_IMAGE_TYPE_TIFF},
    {L"image/vnd.ms-photo", XPS_IMAGE_TYPE_WDP},
};

const XPS_IMAGE_TYPE* FindImageType(const CXString& contentType)
{
    for (const auto& [name, type] : kImageTypes)
    {
        if (contentType.CompareNoCase(name) == 0)
        {
            return &type;
        }
    }
    return nullptr;
}

XPS_FONT_EMBEDDING EmbeddingOf(EXpsFontOptions options, EXpsFontRestriction restriction)
{
    if (options == Font_Normal)
    {
        return XPS_FONT_EMBEDDING_NORMAL;
    }
    const bool isRestricted = (restriction & (Xps_Restricted_Font_NoEmbedding | Xps_Restricted_Font_PreviewPrint)) != 0;
    return options == Font_Obfusticate && isRestricted ? XPS_FONT_EMBEDDING_RESTRICTED : XPS_FONT_EMBEDDING_OBFUSCATED;
}

} // namespace

CComPtr<IXpsOMPage> CreateXpsOMPageFromIFixedPage(const CComPtr<IFixedPage>& page,
                                                  const CComPtr<IXpsOMObjectFactory>& factory,
                                                  const CComPtr<IOpcFactory>& opcFactory)
{
    const CComPtr<IStream> markup = GetIStreamFromPart(page);
    const CComPtr<IOpcPartUri> name = CreateOpcPartUriFromPart(page, opcFactory);
    const CComPtr<IXpsOMPartResources> resources = CollectPageResources(page, factory, opcFactory);

    CComPtr<IXpsOMPage> converted;
    THROW_IF_FAILED(factory->CreatePageFromStream(markup, name, resources, FALSE, &converted));
    return converted;
}

CComPtr<IXpsOMPartResources> CollectPageResources(const CComPtr<IFixedPage>& page,
                                                  const CComPtr<IXpsOMObjectFactory>& factory,
                                                  const CComPtr<IOpcFactory>& opcFactory)
{
    CComPtr<IXpsOMPartResources> resources;
    CComPtr<IXpsOMFontResourceCollection> fonts;
    CComPtr<IXpsOMImageResourceCollection> images;
    CComPtr<IXpsOMColorProfileResourceCollection> profiles;
    CComPtr<IXpsOMRemoteDictionaryResourceCollection> dictionaries;
    THROW_IF_FAILED(factory->CreatePartResources(&resources));
    THROW_IF_FAILED(resources->GetFontResources(&fonts));
    THROW_IF_FAILED(resources->GetImageResources(&images));
    THROW_IF_FAILED(resources->GetColorProfileResources(&profiles));
    THROW_IF_FAILED(resources->GetRemoteDictionaryResources(&dictionaries));

    // Dictionaries come last, so that they can refer to every other resource of the page.
    std::vector<CComPtr<IPartResourceDictionary>> heldDictionaries;
    CComPtr<IXpsPartIterator> parts;
    THROW_IF_FAILED(page->GetXpsPartIterator(&parts));
    while (!parts->IsDone())
    {
        CComBSTR name;
        CComPtr<IUnknown> part;
        THROW_IF_FAILED(parts->Current(&name, &part));
        if (const CComQIPtr<IPartFont> font{part})
        {
            THROW_IF_FAILED(fonts->Append(CreateFontFromIPartFont(font, factory, opcFactory)));
        }
        else if (const CComQIPtr<IPartImage> image{part})
        {
            THROW_IF_FAILED(images->Append(CreateImageFromIPartImage(image, factory, opcFactory)));
        }
        else if (const CComQIPtr<IPartColorProfile> profile{part})
        {
            THROW_IF_FAILED(profiles->Append(CreateProfileFromIPartColorProfile(profile, factory, opcFactory)));
        }
        else if (const CComQIPtr<IPartResourceDictionary> dictionary{part})
        {
            heldDictionaries.push_back(dictionary);
        }
        THROW_IF_FAILED(parts->Next());
    }

    for (const CComPtr<IPartResourceDictionary>& held : heldDictionaries)
    {
        THROW_IF_FAILED(
            dictionaries->Append(CreateDictionaryFromIPartResourceDictionary(held, factory, opcFactory, resources)));
    }
    return resources;
}

CComPtr<IXpsOMFontResource> CreateFontFromIPartFont(const CComPtr<IPartFont>& font,
                                                    const CComPtr<IXpsOMObjectFactory>& factory,
                                                    const CComPtr<IOpcFactory>& opcFactory)
{
    const CComPtr<IStream> content = GetIStreamFromPart(font);
    const CComPtr<IOpcPartUri> name = CreateOpcPartUriFromPart(font, opcFactory);

    EXpsFontRestriction restriction = Xps_Restricted_Font_Installable;
    if (const CComQIPtr<IPartFont2> font2{font})
    {
        font2->GetFontRestriction(&restriction);
    }
    CComBSTR contentType;
    EXpsFontOptions options = Font_Normal;
    THROW_IF_FAILED(font->GetFontProperties(&contentType, &options));

    CComPtr<IXpsOMFontResource> converted;
    THROW_IF_FAILED(factory->CreateFontResource(content, EmbeddingOf(options, restriction), name, FALSE, &converted));
    return converted;
}

CComPtr<IXpsOMImageResource> CreateImageFromIPartImage(const CComPtr<IPartImage>& image,
                                                       const CComPtr<IXpsOMObjectFactory>& factory,
                                                       const CComPtr<IOpcFactory>& opcFactory)
{
    const CComPtr<IStream> content = GetIStreamFromPart(image);
    const CComPtr<IOpcPartUri> name = CreateOpcPartUriFromPart(image, opcFactory);

    CComBSTR contentType;
    THROW_IF_FAILED(image->GetImageProperties(&contentType));
    const XPS_IMAGE_TYPE* type = FindImageType(contentType);
    THROW_HR_IF(E_INVALIDARG, !type);

    CComPtr<IXpsOMImageResource> converted;
    THROW_IF_FAILED(factory->CreateImageResource(content, *type, name, &converted));
    return converted;
}

CComPtr<IXpsOMColorProfileResource> CreateProfileFromIPartColorProfile(const CComPtr<IPartColorProfile>& profile,
                                                                       const CComPtr<IXpsOMObjectFactory>& factory,
                                                                       const CComPtr<IOpcFactory>& opcFactory)
{
    const CComPtr<IStream> content = GetIStreamFromPart(profile);
    const CComPtr<IOpcPartUri> name = CreateOpcPartUriFromPart(profile, opcFactory);

    CComPtr<IXpsOMColorProfileResource> converted;
    THROW_IF_FAILED(factory->CreateColorProfileResource(content, name, &converted));
    return converted;
}

CComPtr<IXpsOMRemoteDictionaryResource> CreateDictionaryFromIPartResourceDictionary(
    const CComPtr<IPartResourceDictionary>& dictionary, const CComPtr<IXpsOMObjectFactory>& factory,
    const CComPtr<IOpcFactory>& opcFactory, const CComPtr<IXpsOMPartResources>& resources)
{
    const CComPtr<IStream> markup = GetIStreamFromPart(dictionary);
    const CComPtr<IOpcPartUri> name = CreateOpcPartUriFromPart(dictionary, opcFactory);

    CComPtr<IXpsOMRemoteDictionaryResource> converted;
    THROW_IF_FAILED(factory->CreateRemoteDictionaryResourceFromStream(markup, name, resources, &converted));
    return converted;
}

CComPtr<IOpcPartUri> CreateOpcPartUriFromPart(const CComPtr<IPartBase>& part, const CComPtr<IOpcFactory>& opcFactory)
{
    CComBSTR uri;
    CComPtr<IOpcPartUri> name;
    THROW_IF_FAILED(part->GetUri(&uri));
    THROW_IF_FAILED(opcFactory->CreatePartUri(uri, &name));
    return name;
}
