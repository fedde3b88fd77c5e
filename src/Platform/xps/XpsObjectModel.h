// The XPS object model: reads and builds packages of either dialect, and adds text and pictures to their pages.
//
// Everything starts from CoCreateInstance(CLSID_XpsOMObjectFactory). A page keeps all the markup that it came with,
// understood or not, and is parsed only when its size or visuals are asked for. Objects refer to each other, so a brush
// or a visual is written as it is when its page is written. Only objects of this model can be combined.
#pragma once

#include "com/Stream.h"
#include "opc/Opc.h"

constexpr HRESULT XPS_E_INVALID_LANGUAGE = HRESULT(0x80520000);
constexpr HRESULT XPS_E_INVALID_PAGE_SIZE = HRESULT(0x80520003);
constexpr HRESULT XPS_E_INVALID_FLOAT = HRESULT(0x80520007);
constexpr HRESULT XPS_E_INVALID_MARKUP = HRESULT(0x8052000C);
constexpr HRESULT XPS_E_MISSING_GLYPHS = HRESULT(0x80520102);
constexpr HRESULT XPS_E_MISSING_SEGMENT_DATA = HRESULT(0x80520103);
constexpr HRESULT XPS_E_MISSING_DOCUMENTSEQUENCE_RELATIONSHIP = HRESULT(0x80520108);
constexpr HRESULT XPS_E_MISSING_PAGE_IN_PAGEREFERENCE = HRESULT(0x8052010D);
constexpr HRESULT XPS_E_INDEX_OUT_OF_RANGE = HRESULT(0x80520500);
constexpr HRESULT XPS_E_NO_CUSTOM_OBJECTS = HRESULT(0x80520502);
constexpr HRESULT XPS_E_ALREADY_OWNED = HRESULT(0x80520503);

constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// Files get the process's default permissions, so a pointer to this is always null.
struct SECURITY_ATTRIBUTES;

// Lengths are in XPS units of 1/96 inch, from the top left corner of the page.
struct XPS_POINT
{
    FLOAT x;
    FLOAT y;
};

struct XPS_SIZE
{
    FLOAT width;
    FLOAT height;
};

struct XPS_RECT
{
    FLOAT x;
    FLOAT y;
    FLOAT width;
    FLOAT height;
};

// Takes (x, y) to (x * m11 + y * m21 + m31, x * m12 + y * m22 + m32).
struct XPS_MATRIX
{
    FLOAT m11;
    FLOAT m12;
    FLOAT m21;
    FLOAT m22;
    FLOAT m31;
    FLOAT m32;
};

enum XPS_COLOR_TYPE : int
{
    XPS_COLOR_TYPE_SRGB = 1,
    XPS_COLOR_TYPE_SCRGB = 2,
};

struct XPS_COLOR
{
    template <typename Sample>
    struct Channels
    {
        Sample alpha;
        Sample red;
        Sample green;
        Sample blue;
    };

    XPS_COLOR_TYPE colorType;
    union
    {
        Channels<BYTE> sRGB;
        Channels<FLOAT> scRGB;
    } value;
};

enum XPS_FONT_EMBEDDING : int
{
    XPS_FONT_EMBEDDING_NORMAL = 1,
    XPS_FONT_EMBEDDING_OBFUSCATED = 2,
    XPS_FONT_EMBEDDING_RESTRICTED = 3,
};

enum XPS_IMAGE_TYPE : int
{
    XPS_IMAGE_TYPE_JPEG = 1,
    XPS_IMAGE_TYPE_PNG = 2,
    XPS_IMAGE_TYPE_TIFF = 3,
    XPS_IMAGE_TYPE_WDP = 4,
};

enum XPS_SEGMENT_TYPE : int
{
    XPS_SEGMENT_TYPE_LINE = 6,
};

// What all the collections below offer.
template <typename Element>
struct IXpsOMCollection : IUnknown
{
    using Item = Element;

    virtual HRESULT GetCount(UINT32* count) = 0;
    virtual HRESULT GetAt(UINT32 index, Item** item) = 0;
    virtual HRESULT Append(Item* item) = 0;
};

#define DECLARE_XPS_COLLECTION(ItemInterface, id)                                                                      \
    struct NV_PLATFORM_API ItemInterface##Collection : IXpsOMCollection<ItemInterface>                                 \
    {};                                                                                                                \
    DECLARE_INTERFACE_ID(ItemInterface##Collection, IUnknown, id)

// Resources

struct NV_PLATFORM_API IXpsOMPart : IUnknown
{
    virtual HRESULT GetPartName(IOpcPartUri** name) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMPart, IUnknown, "74eb2f0b-a91e-4486-afac-0fabeca3dfc6");

struct NV_PLATFORM_API IXpsOMResource : IXpsOMPart
{
    // A new stream at each call, at its start. A font's bytes are plain.
    virtual HRESULT GetStream(IStream** stream) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMResource, IXpsOMPart, "da2ac0a2-73a2-4975-ad14-74097c3ff3a5");

struct NV_PLATFORM_API IXpsOMFontResource : IXpsOMResource
{
    virtual HRESULT GetEmbeddingOption(XPS_FONT_EMBEDDING* embedding) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMFontResource, IXpsOMResource, "a8c45708-47d9-4af4-8d20-33b48c9b8485");
DECLARE_XPS_COLLECTION(IXpsOMFontResource, "70b4a6bb-88d4-4fa8-aaf9-6d9c596fdbad");

struct NV_PLATFORM_API IXpsOMImageResource : IXpsOMResource
{
    virtual HRESULT GetImageType(XPS_IMAGE_TYPE* type) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMImageResource, IXpsOMResource, "3db8417d-ae50-485e-9a44-d7758f78a23f");
DECLARE_XPS_COLLECTION(IXpsOMImageResource, "7a4a1a71-9cde-4b71-b33f-62de843eabfe");

struct NV_PLATFORM_API IXpsOMColorProfileResource : IXpsOMResource
{};
DECLARE_INTERFACE_ID(IXpsOMColorProfileResource, IXpsOMResource, "67bd7d69-1eef-4bb1-b5e7-6f4f87be8abe");
DECLARE_XPS_COLLECTION(IXpsOMColorProfileResource, "12759630-5fba-4283-8f7d-cca849809edb");

struct NV_PLATFORM_API IXpsOMRemoteDictionaryResource : IXpsOMResource
{};
DECLARE_INTERFACE_ID(IXpsOMRemoteDictionaryResource, IXpsOMResource, "c9bd7cd4-e16a-4bf8-8c84-c950af7a3061");
DECLARE_XPS_COLLECTION(IXpsOMRemoteDictionaryResource, "5c38db61-7fec-464a-87bd-41e3bef018be");

struct NV_PLATFORM_API IXpsOMPrintTicketResource : IXpsOMResource
{};
DECLARE_INTERFACE_ID(IXpsOMPrintTicketResource, IXpsOMResource, "e7ff32d2-34aa-499b-bbe9-9cd4ee6c59f7");

// The resources that the markup of a page or of a dictionary refers to.
struct NV_PLATFORM_API IXpsOMPartResources : IUnknown
{
    virtual HRESULT GetFontResources(IXpsOMFontResourceCollection** fonts) = 0;
    virtual HRESULT GetImageResources(IXpsOMImageResourceCollection** images) = 0;
    virtual HRESULT GetColorProfileResources(IXpsOMColorProfileResourceCollection** profiles) = 0;
    virtual HRESULT GetRemoteDictionaryResources(IXpsOMRemoteDictionaryResourceCollection** dictionaries) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMPartResources, IUnknown, "f4cf7729-4864-4275-99b3-a8717163ecaf");

// Brushes, geometry and visuals

struct NV_PLATFORM_API IXpsOMBrush : IUnknown
{
    virtual HRESULT SetOpacity(FLOAT opacity) = 0; // from 0 to 1
};
DECLARE_INTERFACE_ID(IXpsOMBrush, IUnknown, "56a3f80c-ea4c-4187-a57b-a2a473b2b42b");

struct NV_PLATFORM_API IXpsOMSolidColorBrush : IXpsOMBrush
{};
DECLARE_INTERFACE_ID(IXpsOMSolidColorBrush, IXpsOMBrush, "a06f9f05-3be9-4763-98a8-094fc672e488");

struct NV_PLATFORM_API IXpsOMImageBrush : IXpsOMBrush
{};
DECLARE_INTERFACE_ID(IXpsOMImageBrush, IXpsOMBrush, "3df0b466-d382-49ef-8550-dd94c80242e4");

struct NV_PLATFORM_API IXpsOMMatrixTransform : IUnknown
{};
DECLARE_INTERFACE_ID(IXpsOMMatrixTransform, IUnknown, "b77330ff-bb37-4501-a93e-f1b1e50bfc46");

struct NV_PLATFORM_API IXpsOMGeometryFigure : IUnknown
{
    // The data of a line is the x and the y of its end.
    virtual HRESULT SetSegments(UINT32 segmentCount, UINT32 dataCount, const XPS_SEGMENT_TYPE* types, const FLOAT* data,
                                const BOOL* strokes) = 0;
    virtual HRESULT SetIsClosed(BOOL isClosed) = 0;
    virtual HRESULT SetIsFilled(BOOL isFilled) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMGeometryFigure, IUnknown, "d410dc83-908c-443e-8947-b1795d3c165a");
DECLARE_XPS_COLLECTION(IXpsOMGeometryFigure, "fd48c3f3-a58e-4b5a-8826-1de54abe72b2");

struct NV_PLATFORM_API IXpsOMGeometry : IUnknown
{
    virtual HRESULT GetFigures(IXpsOMGeometryFigureCollection** figures) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMGeometry, IUnknown, "64fcf3d7-4d58-44ba-ad73-a13af6492072");

struct NV_PLATFORM_API IXpsOMVisual : IUnknown
{
    virtual HRESULT SetTransformLocal(IXpsOMMatrixTransform* transform) = 0;
    virtual HRESULT SetFillBrushLocal(IXpsOMBrush* brush) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMVisual, IUnknown, "bc3e7333-fb0b-4af3-a819-0b4eaad0d2fd");

struct NV_PLATFORM_API IXpsOMPath : IXpsOMVisual
{
    virtual HRESULT SetGeometryLocal(IXpsOMGeometry* geometry) = 0;
    virtual HRESULT SetAccessibilityShortDescription(LPCWSTR description) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMPath, IXpsOMVisual, "37d38bb6-3ee9-4110-9312-14b194163337");

struct NV_PLATFORM_API IXpsOMGlyphsEditor : IUnknown
{
    // E_INVALIDARG for a text with a character that XML cannot hold.
    virtual HRESULT SetUnicodeString(LPCWSTR text) = 0;
    // XPS_E_MISSING_GLYPHS for an empty text.
    virtual HRESULT ApplyEdits() = 0;
};
DECLARE_INTERFACE_ID(IXpsOMGlyphsEditor, IUnknown, "a5ab8616-5b16-4b9f-9629-89b323ed7909");

struct NV_PLATFORM_API IXpsOMGlyphs : IXpsOMVisual
{
    virtual HRESULT SetOrigin(const XPS_POINT* origin) = 0; // where the baseline starts
    virtual HRESULT SetFontRenderingEmSize(FLOAT size) = 0;
    virtual HRESULT GetGlyphsEditor(IXpsOMGlyphsEditor** editor) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMGlyphs, IXpsOMVisual, "819b3199-0a5a-4b64-bec7-a9e17e780de2");

// What a page draws, from the bottom up. The markup that the page came with counts as one visual, even when it is
// empty.
struct NV_PLATFORM_API IXpsOMVisualCollection : IUnknown
{
    virtual HRESULT InsertAt(UINT32 index, IXpsOMVisual* visual) = 0;
    virtual HRESULT Append(IXpsOMVisual* visual) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMVisualCollection, IUnknown, "94d8abde-ab91-46a8-82b7-f5b05ef01a96");

// Pages, documents and packages. GetPrintTicketResource succeeds with null where there is no ticket.

struct NV_PLATFORM_API IXpsOMPage : IXpsOMPart
{
    virtual HRESULT GetPageDimensions(XPS_SIZE* size) = 0;
    virtual HRESULT GetVisuals(IXpsOMVisualCollection** visuals) = 0;
    // Writes the markup alone, without its resources.
    virtual HRESULT Write(ISequentialStream* stream, BOOL optimizeMarkupSize) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMPage, IXpsOMPart, "d3e18888-f120-4fee-8c68-35296eae91d4");

struct NV_PLATFORM_API IXpsOMPageReference : IUnknown
{
    virtual HRESULT GetPage(IXpsOMPage** page) = 0;
    // Gives a new reference its page, once.
    virtual HRESULT SetPage(IXpsOMPage* page) = 0;
    virtual HRESULT GetPrintTicketResource(IXpsOMPrintTicketResource** ticket) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMPageReference, IUnknown, "ed360180-6f92-4998-890d-2f208531a0a0");
DECLARE_XPS_COLLECTION(IXpsOMPageReference, "ca16ba4d-e7b9-45c5-958b-f98022473745");

struct NV_PLATFORM_API IXpsOMDocument : IXpsOMPart
{
    virtual HRESULT GetPageReferences(IXpsOMPageReferenceCollection** references) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMDocument, IXpsOMPart, "2c2c94cb-ac5f-4254-8ee9-23948309d9f0");
DECLARE_XPS_COLLECTION(IXpsOMDocument, "d1c87f0d-e947-4754-8a25-971478f7e83e");

struct NV_PLATFORM_API IXpsOMDocumentSequence : IXpsOMPart
{
    virtual HRESULT GetDocuments(IXpsOMDocumentCollection** documents) = 0;
    virtual HRESULT GetPrintTicketResource(IXpsOMPrintTicketResource** ticket) = 0;
    // Null removes the ticket. The one that was read leaves the package unless a document or a page shares it, and a
    // new one may take its name.
    virtual HRESULT SetPrintTicketResource(IXpsOMPrintTicketResource* ticket) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMDocumentSequence, IXpsOMPart, "56492eb4-d8d5-425e-8256-4c2b64ad0264");

struct NV_PLATFORM_API IXpsOMPackage : IUnknown
{
    virtual HRESULT GetDocumentSequence(IXpsOMDocumentSequence** sequence) = 0;
    virtual HRESULT SetDocumentSequence(IXpsOMDocumentSequence* sequence) = 0;

    // Writes in the dialect that was read and copies every untouched part as it is. The file appears whole or not at
    // all, and may be the one that was read. Two different parts of one name answer OPC_E_DUPLICATE_PART, and a part
    // that was read from another package XPS_E_ALREADY_OWNED. A new part may take the name of a read part that nothing
    // relates to, which is then left out.
    virtual HRESULT WriteToFile(LPCWSTR fileName, SECURITY_ATTRIBUTES* security, DWORD flagsAndAttributes,
                                BOOL optimizeMarkupSize) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMPackage, IUnknown, "18c3df65-81e1-4674-91dc-fc452f5a416f");

struct NV_PLATFORM_API IXpsOMPackage1 : IXpsOMPackage
{};
DECLARE_INTERFACE_ID(IXpsOMPackage1, IXpsOMPackage, "95a9435e-12bb-461b-8e7f-c6adb04cd96a");

// A stream that is given to the factory is read at once, whole and from its start.
struct NV_PLATFORM_API IXpsOMObjectFactory : IUnknown
{
    virtual HRESULT CreatePackage(IXpsOMPackage** package) = 0;
    virtual HRESULT CreatePackageFromFile(LPCWSTR fileName, BOOL reuseObjects, IXpsOMPackage** package) = 0;
    virtual HRESULT CreateDocumentSequence(IOpcPartUri* name, IXpsOMDocumentSequence** sequence) = 0;
    virtual HRESULT CreateDocument(IOpcPartUri* name, IXpsOMDocument** document) = 0;
    virtual HRESULT CreatePageReference(const XPS_SIZE* advisorySize, IXpsOMPageReference** reference) = 0;
    virtual HRESULT CreatePage(const XPS_SIZE* size, LPCWSTR language, IOpcPartUri* name, IXpsOMPage** page) = 0;
    // The resources, which may be null, go with the page into a package.
    virtual HRESULT CreatePageFromStream(IStream* markup, IOpcPartUri* name, IXpsOMPartResources* resources,
                                         BOOL reuseObjects, IXpsOMPage** page) = 0;

    virtual HRESULT CreateGlyphs(IXpsOMFontResource* font, IXpsOMGlyphs** glyphs) = 0;
    virtual HRESULT CreatePath(IXpsOMPath** path) = 0;
    virtual HRESULT CreateGeometry(IXpsOMGeometry** geometry) = 0;
    virtual HRESULT CreateGeometryFigure(const XPS_POINT* start, IXpsOMGeometryFigure** figure) = 0;
    virtual HRESULT CreateMatrixTransform(const XPS_MATRIX* matrix, IXpsOMMatrixTransform** transform) = 0;
    // Neither colour type takes a profile.
    virtual HRESULT CreateSolidColorBrush(const XPS_COLOR* color, IXpsOMColorProfileResource* profile,
                                          IXpsOMSolidColorBrush** brush) = 0;
    // Shows the view box of the image, measured at the image's own resolution, in the viewport.
    virtual HRESULT CreateImageBrush(IXpsOMImageResource* image, const XPS_RECT* viewBox, const XPS_RECT* viewport,
                                     IXpsOMImageBrush** brush) = 0;

    virtual HRESULT CreatePartResources(IXpsOMPartResources** resources) = 0;
    // The file name of an obfuscated or restricted font is a GUID.
    virtual HRESULT CreateFontResource(IStream* content, XPS_FONT_EMBEDDING embedding, IOpcPartUri* name,
                                       BOOL isSourceObfuscated, IXpsOMFontResource** font) = 0;
    virtual HRESULT CreateImageResource(IStream* content, XPS_IMAGE_TYPE type, IOpcPartUri* name,
                                        IXpsOMImageResource** image) = 0;
    virtual HRESULT CreateColorProfileResource(IStream* content, IOpcPartUri* name,
                                               IXpsOMColorProfileResource** profile) = 0;
    virtual HRESULT CreateRemoteDictionaryResourceFromStream(IStream* markup, IOpcPartUri* name,
                                                             IXpsOMPartResources* resources,
                                                             IXpsOMRemoteDictionaryResource** dictionary) = 0;
    virtual HRESULT CreatePrintTicketResource(IStream* content, IOpcPartUri* name,
                                              IXpsOMPrintTicketResource** ticket) = 0;

    virtual HRESULT CreatePartUri(LPCWSTR uri, IOpcPartUri** name) = 0;
    virtual HRESULT CreateReadOnlyStreamOnFile(LPCWSTR fileName, IStream** stream) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMObjectFactory, IUnknown, "f9b2a685-a50d-4fc2-b764-b56e093ea0ca");

struct NV_PLATFORM_API IXpsOMObjectFactory1 : IXpsOMObjectFactory
{
    virtual HRESULT CreatePackageFromFile1(LPCWSTR fileName, BOOL reuseObjects, IXpsOMPackage1** package) = 0;
};
DECLARE_INTERFACE_ID(IXpsOMObjectFactory1, IXpsOMObjectFactory, "0a91b617-d612-4181-bf7c-be5824e9cc8f");

inline constexpr CLSID CLSID_XpsOMObjectFactory = MakeGuid("e974d26d-3d9b-4d47-88cc-3872f2dc3585");
