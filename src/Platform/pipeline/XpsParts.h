// The parts of an XPS job as a filter sees them, the provider that it takes them from and the consumer that it
// sends them to.
//
// A filter changes a part, then sends it: the part goes to the output as it is at that moment, together with its
// ticket and its resources. GetPrintTicket answers HRESULT_FROM_WIN32(ERROR_NOT_FOUND) for a part without one.
#pragma once

#include "com/Bstr.h"
#include "pipeline/PrintStreams.h"

struct NV_PLATFORM_API IPartBase : IUnknown
{
    virtual HRESULT GetUri(BSTR* uri) = 0;
    virtual HRESULT GetStream(IPrintReadStream** stream) = 0;
};
DECLARE_INTERFACE_ID(IPartBase, IUnknown, "36d51e28-369e-43ba-a666-9540c62c3f58");

struct NV_PLATFORM_API IPartPrintTicket : IPartBase
{};
DECLARE_INTERFACE_ID(IPartPrintTicket, IPartBase, "4a0f50f6-f9a2-41f0-99e7-5ae955be8e9e");

struct NV_PLATFORM_API IPartColorProfile : IPartBase
{};
DECLARE_INTERFACE_ID(IPartColorProfile, IPartBase, "63cca95b-7d18-4762-b15e-98658693d24a");

struct NV_PLATFORM_API IPartResourceDictionary : IPartBase
{};
DECLARE_INTERFACE_ID(IPartResourceDictionary, IPartBase, "16cfce6d-e744-4fb3-b474-f1d54f024a01");

// A new image has the content type that its extension implies, until SetImageContent says otherwise.
struct NV_PLATFORM_API IPartImage : IPartBase
{
    virtual HRESULT GetImageProperties(BSTR* contentType) = 0;
    virtual HRESULT SetImageContent(const wchar_t* contentType) = 0;
};
DECLARE_INTERFACE_ID(IPartImage, IPartBase, "725f2e3c-401a-4705-9de0-fe6f1353b87f");

enum EXpsFontOptions : int
{
    Font_Normal = 0,
    Font_Obfusticate = 1,
};

enum EXpsFontRestriction : int
{
    Xps_Restricted_Font_Installable = 0x0,
    Xps_Restricted_Font_NoEmbedding = 0x2,
    Xps_Restricted_Font_PreviewPrint = 0x4,
    Xps_Restricted_Font_Editable = 0x8,
};

// A font's streams carry plain bytes: the pipeline removes the obfuscation and applies it. A new font is obfuscated
// when its name ends in ".odttf", until SetFontOptions says otherwise.
struct NV_PLATFORM_API IPartFont : IPartBase
{
    virtual HRESULT GetFontProperties(BSTR* contentType, EXpsFontOptions* options) = 0;
    virtual HRESULT SetFontOptions(EXpsFontOptions options) = 0;
};
DECLARE_INTERFACE_ID(IPartFont, IPartBase, "e07fe0ab-1124-43d0-a865-e8ffb6a3ea82");

struct NV_PLATFORM_API IPartFont2 : IPartFont
{
    virtual HRESULT GetFontRestriction(EXpsFontRestriction* restriction) = 0;
};
DECLARE_INTERFACE_ID(IPartFont2, IPartFont, "511e025f-d6cb-43be-bf65-63fe88515a39");

// Walks the resources that a page had when the iterator was made.
struct NV_PLATFORM_API IXpsPartIterator : IUnknown
{
    virtual void Reset() = 0;
    virtual HRESULT Current(BSTR* uri, IUnknown** part) = 0;
    virtual BOOL IsDone() = 0;
    virtual HRESULT Next() = 0;
};
DECLARE_INTERFACE_ID(IXpsPartIterator, IUnknown, "0021d3cd-af6f-42ab-9999-14bc82a62d2e");

struct NV_PLATFORM_API IFixedPage : IPartBase
{
    virtual HRESULT GetPrintTicket(IPartPrintTicket** ticket) = 0;

    // What is written to the stream replaces the page's markup.
    virtual HRESULT GetWriteStream(IPrintWriteStream** stream) = 0;

    virtual HRESULT SetPrintTicket(IPartPrintTicket* ticket) = 0;

    // Makes a part a resource of the page.
    virtual HRESULT SetPagePart(IUnknown* part) = 0;

    virtual HRESULT GetXpsPartIterator(IXpsPartIterator** iterator) = 0;
};
DECLARE_INTERFACE_ID(IFixedPage, IPartBase, "3d9f6448-7e95-4cb5-94fb-0180c2883a57");

struct NV_PLATFORM_API IFixedDocument : IUnknown
{
    virtual HRESULT GetUri(BSTR* uri) = 0;
    virtual HRESULT GetPrintTicket(IPartPrintTicket** ticket) = 0;
    virtual HRESULT SetPrintTicket(IPartPrintTicket* ticket) = 0;
};
DECLARE_INTERFACE_ID(IFixedDocument, IUnknown, "f222ca9f-9968-4db9-81bd-abaebf15f93f");

struct NV_PLATFORM_API IFixedDocumentSequence : IUnknown
{
    virtual HRESULT GetUri(BSTR* uri) = 0;
    virtual HRESULT GetPrintTicket(IPartPrintTicket** ticket) = 0;
    virtual HRESULT SetPrintTicket(IPartPrintTicket* ticket) = 0;
};
DECLARE_INTERFACE_ID(IFixedDocumentSequence, IUnknown, "8028d181-2c32-4249-8493-1bfb22045574");

// The package as a whole. It carries the package's own parts, such as the thumbnail and the core properties.
struct NV_PLATFORM_API IXpsDocument : IUnknown
{};
DECLARE_INTERFACE_ID(IXpsDocument, IUnknown, "e8d907db-62a9-4a95-abe7-e01763dd30f8");

struct NV_PLATFORM_API IXpsDocumentProvider : IUnknown
{
    // The XPS document, the sequence, then each document followed by its pages; null after the last.
    virtual HRESULT GetXpsPart(IUnknown** part) = 0;
};
DECLARE_INTERFACE_ID(IXpsDocumentProvider, IUnknown, "b8cf8530-5562-47c4-ab67-b1f69ecf961e");

struct NV_PLATFORM_API IXpsDocumentConsumer : IUnknown
{
    virtual HRESULT SendXpsUnknown(IUnknown* part) = 0;
    virtual HRESULT SendXpsDocument(IXpsDocument* document) = 0;
    virtual HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* sequence) = 0;
    virtual HRESULT SendFixedDocument(IFixedDocument* document) = 0;
    virtual HRESULT SendFixedPage(IFixedPage* page) = 0;
    virtual HRESULT CloseSender() = 0;

    // Makes a page, document, sequence, ticket or resource, and the stream for its content. It may take the name of an
    // input part, which it then replaces, but not a name that is already in the output.
    virtual HRESULT GetNewEmptyPart(const wchar_t* uri, REFIID iid, void** part, IPrintWriteStream** stream) = 0;
};
DECLARE_INTERFACE_ID(IXpsDocumentConsumer, IUnknown, "4368d8a2-4181-4a9f-b295-3d9a38bb9ba0");
