// Bridges from the pipeline's parts and streams to what the XML DOM and the XPS object model read.
// The functions keep no state, and throw every failure as a CPComException.
#pragma once

#include "com/CComPtr.h"
#include "com/Stream.h"
#include "foundation/Export.h"
#include "pipeline/XpsParts.h"
#include "xps/XpsObjectModel.h"

// Both answer a copy of the whole content, in memory and positioned at its start.
NV_FILTER_UTILITIES_API CComPtr<IStream> GetIStreamFromPart(const CComPtr<IPartBase>& part);
NV_FILTER_UTILITIES_API CComPtr<IStream> CreateIStreamFromIPrintReadStream(const CComPtr<IPrintReadStream>& source);

// A page with all its resources.
NV_FILTER_UTILITIES_API CComPtr<IXpsOMPage> CreateXpsOMPageFromIFixedPage(const CComPtr<IFixedPage>& page,
                                                                          const CComPtr<IXpsOMObjectFactory>& factory,
                                                                          const CComPtr<IOpcFactory>& opcFactory);

// The page's fonts, images, colour profiles and dictionaries; any other part is skipped.
NV_FILTER_UTILITIES_API CComPtr<IXpsOMPartResources> CollectPageResources(const CComPtr<IFixedPage>& page,
                                                                          const CComPtr<IXpsOMObjectFactory>& factory,
                                                                          const CComPtr<IOpcFactory>& opcFactory);

NV_FILTER_UTILITIES_API CComPtr<IXpsOMFontResource> CreateFontFromIPartFont(const CComPtr<IPartFont>& font,
                                                                            const CComPtr<IXpsOMObjectFactory>& factory,
                                                                            const CComPtr<IOpcFactory>& opcFactory);

// Throws E_INVALIDARG for a content type that XPS does not allow.
NV_FILTER_UTILITIES_API CComPtr<IXpsOMImageResource>
CreateImageFromIPartImage(const CComPtr<IPartImage>& image, const CComPtr<IXpsOMObjectFactory>& factory,
                          const CComPtr<IOpcFactory>& opcFactory);

NV_FILTER_UTILITIES_API CComPtr<IXpsOMColorProfileResource>
CreateProfileFromIPartColorProfile(const CComPtr<IPartColorProfile>& profile,
                                   const CComPtr<IXpsOMObjectFactory>& factory, const CComPtr<IOpcFactory>& opcFactory);

// `resources` are those that the dictionary may refer to.
NV_FILTER_UTILITIES_API CComPtr<IXpsOMRemoteDictionaryResource> CreateDictionaryFromIPartResourceDictionary(
    const CComPtr<IPartResourceDictionary>& dictionary, const CComPtr<IXpsOMObjectFactory>& factory,
    const CComPtr<IOpcFactory>& opcFactory, const CComPtr<IXpsOMPartResources>& resources);

NV_FILTER_UTILITIES_API CComPtr<IOpcPartUri> CreateOpcPartUriFromPart(const CComPtr<IPartBase>& part,
                                                                      const CComPtr<IOpcFactory>& opcFactory);
