/*
 * Wraps parts in COM objects whose methods forward to the shared Part. ObjectFor picks the class
 * by the part's kind, and PartOf gets from an object back to its part. Each call of ObjectFor
 * makes a new object, so several may stand for one part, and what a filter changes has to be kept
 * in the Part. Exceptions become HRESULTs before they reach the filter; GetStream and
 * GetPrintTicket go through the job's Watch, which also records them, so that the job fails even
 * if the filter ignores the answer.
 */
#include "pipeline/PartObjects.h"

#include "kernel/Unicode.h"
#include "opc/PackageText.h"
#include "pipeline/FontRestriction.h"
#include "pipeline/ReadStreams.h"
#include "pipeline/WriteStream.h"

namespace Platform
{
namespace
{

HRESULT HandOut(std::string_view text, BSTR* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = nullptr;
    return Guard([&] { return CComBSTR(FromUtf8(text)).CopyTo(out); });
}

// Not a template, so that PartOf can find the part with one cast, whatever interface the object
// has.
struct PartHolder
{
    std::shared_ptr<Part> part;
};

template <typename Interface>
class PartObject : public ComObject<Interface>, public PartHolder
{
public:
    explicit PartObject(std::shared_ptr<Part> held) : PartHolder{std::move(held)} {}
};

template <typename Interface>
class NamedPart : public PartObject<Interface>
{
public:
    using PartObject<Interface>::PartObject;

    HRESULT GetUri(BSTR* uri) override { return HandOut(this->part->Name().Text(), uri); }
};

template <typename Interface>
class ReadablePart : public NamedPart<Interface>
{
public:
    using NamedPart<Interface>::NamedPart;

    HRESULT GetStream(IPrintReadStream** stream) override
    {
        RETURN_HR_IF(E_POINTER, !stream);
        *stream = nullptr;
        // Content may be read from the input or back from the output here. A failure to do so is
        // recorded against the job.
        return this->part->Input().Job().Watch([&] { return MakeReadStream(this->part->Content()).CopyTo(stream); });
    }
};

template <typename Base>
class WithTicket : public Base
{
public:
    using Base::Base;

    HRESULT GetPrintTicket(IPartPrintTicket** ticket) override
    {
        RETURN_HR_IF(E_POINTER, !ticket);
        *ticket = nullptr;
        // A ticket that cannot be read throws and is recorded. One that is merely absent is
        // answered with E_ELEMENT_NOT_FOUND as a plain return value, which leaves the job
        // unharmed.
        return this->part->Input().Job().Watch([&] {
            const std::shared_ptr<Part> found = this->part->Ticket();
            return found ? ObjectFor(found).QueryInterface(ticket) : E_ELEMENT_NOT_FOUND;
        });
    }

    HRESULT SetPrintTicket(IPartPrintTicket* ticket) override
    {
        // A foreign object or a part that is already written throws, and the filter gets the error
        // without its being recorded for the job.
        return Guard([&] {
            this->part->SetTicket(PartOf(ticket));
            return S_OK;
        });
    }
};

class Image final : public ReadablePart<IPartImage>
{
public:
    using ReadablePart::ReadablePart;

    HRESULT GetImageProperties(BSTR* contentType) override { return HandOut(part->ContentType(), contentType); }

    HRESULT SetImageContent(const wchar_t* contentType) override
    {
        RETURN_HR_IF(E_POINTER, !contentType);
        return Guard([&] {
            // Content types are compared exactly elsewhere, so the case is levelled first:
            // "Image/PNG" becomes "image/png".
            part->SetContentType(AsciiLower(ToUtf8(contentType)));
            return S_OK;
        });
    }
};

class Font final : public ReadablePart<IPartFont2>
{
public:
    using ReadablePart::ReadablePart;

    HRESULT GetFontProperties(BSTR* contentType, EXpsFontOptions* options) override
    {
        RETURN_HR_IF(E_POINTER, !options);
        *options = part->ContentType() == ContentTypes::kObfuscatedFont ? Font_Obfusticate : Font_Normal;
        return HandOut(part->ContentType(), contentType);
    }

    HRESULT SetFontOptions(EXpsFontOptions options) override
    {
        return Guard([&] {
            part->SetContentType(options == Font_Normal ? ContentTypes::kFont : ContentTypes::kObfuscatedFont);
            return S_OK;
        });
    }

    HRESULT GetFontRestriction(EXpsFontRestriction* restriction) override
    {
        RETURN_HR_IF(E_POINTER, !restriction);
        return Guard([&] {
            *restriction = RestrictionOfFont(part->Content());
            return S_OK;
        });
    }
};

// Walks a list that was taken when the iterator was made, so resources added to the page later do
// not appear. The position runs from 0 to the number of parts, where IsDone holds and both Current
// and Next answer E_BOUNDS; an empty list is done from the start.
class PartIterator final : public ComObject<IXpsPartIterator>
{
public:
    explicit PartIterator(std::vector<std::shared_ptr<Part>> parts) : m_parts(std::move(parts)) {}

    void Reset() override { m_position = 0; }
    BOOL IsDone() override { return m_position == m_parts.size(); }

    HRESULT Current(BSTR* uri, IUnknown** part) override
    {
        RETURN_HR_IF(E_POINTER, !uri || !part);
        RETURN_HR_IF(E_BOUNDS, IsDone());
        return Guard([&] {
            // Made before the URI is handed out, so that if this throws, the caller has not been
            // given a string to free.
            const CComPtr<IUnknown> object = ObjectFor(m_parts[m_position]);
            RETURN_IF_FAILED(HandOut(m_parts[m_position]->Name().Text(), uri));
            return object.CopyTo(part);
        });
    }

    HRESULT Next() override
    {
        RETURN_HR_IF(E_BOUNDS, IsDone());
        ++m_position;
        return S_OK;
    }

private:
    std::vector<std::shared_ptr<Part>> m_parts;
    std::size_t m_position = 0;
};

class Page final : public WithTicket<ReadablePart<IFixedPage>>
{
public:
    using WithTicket::WithTicket;

    HRESULT GetWriteStream(IPrintWriteStream** stream) override
    {
        RETURN_HR_IF(E_POINTER, !stream);
        *stream = nullptr;
        return Guard([&] { return OpenForWriting(part).CopyTo(stream); });
    }

    HRESULT SetPagePart(IUnknown* object) override
    {
        return Guard([&] {
            // One entry point for all that hangs on a page: a ticket replaces the page's ticket,
            // any other part joins its resources, and structural parts are refused.
            const std::shared_ptr<Part> target = PartOf(object);
            RETURN_HR_IF(E_INVALIDARG, target->IsStructural());
            target->Kind() == PartKind::Ticket ? part->SetTicket(target) : part->AddResource(target);
            return S_OK;
        });
    }

    HRESULT GetXpsPartIterator(IXpsPartIterator** iterator) override
    {
        RETURN_HR_IF(E_POINTER, !iterator);
        *iterator = nullptr;
        return Guard([&] { return Make<PartIterator>(part->Resources()).CopyTo(iterator); });
    }
};

template <typename Object>
CComPtr<IUnknown> Wrap(std::shared_ptr<Part> part)
{
    return Make<Object>(std::move(part));
}

struct PartClass
{
    PartKind kind;
    // Null where a filter cannot make such a part.
    const IID* newPartInterface;
    CComPtr<IUnknown> (*wrap)(std::shared_ptr<Part>);
};

// Searched in two directions: by kind for the wrapper, and by interface for the kind of a new
// part. Font has two rows because either of its interfaces may be asked for; both give the same
// class, so it does not matter that ObjectFor stops at the first. Other has no row and gets the
// plain IPartBase object.
constexpr PartClass kPartClasses[] = {
    {PartKind::Package, nullptr, Wrap<PartObject<IXpsDocument>>},
    {PartKind::Sequence, &IID_IFixedDocumentSequence, Wrap<WithTicket<NamedPart<IFixedDocumentSequence>>>},
    {PartKind::Document, &IID_IFixedDocument, Wrap<WithTicket<NamedPart<IFixedDocument>>>},
    {PartKind::Page, &IID_IFixedPage, Wrap<Page>},
    {PartKind::Ticket, &IID_IPartPrintTicket, Wrap<ReadablePart<IPartPrintTicket>>},
    {PartKind::Font, &IID_IPartFont, Wrap<Font>},
    {PartKind::Font, &IID_IPartFont2, Wrap<Font>},
    {PartKind::Image, &IID_IPartImage, Wrap<Image>},
    {PartKind::ColorProfile, &IID_IPartColorProfile, Wrap<ReadablePart<IPartColorProfile>>},
    {PartKind::Dictionary, &IID_IPartResourceDictionary, Wrap<ReadablePart<IPartResourceDictionary>>},
};

} // namespace

CComPtr<IUnknown> ObjectFor(std::shared_ptr<Part> part)
{
    for (const PartClass& partClass : kPartClasses)
    {
        if (partClass.kind == part->Kind())
        {
            return partClass.wrap(std::move(part));
        }
    }
    return Wrap<ReadablePart<IPartBase>>(std::move(part));
}

std::shared_ptr<Part> PartOf(IUnknown* object)
{
    // A cast across from the interface to the other base of PartObject. It gives null both for a
    // null object and for one that holds no part, and the next step tells the two apart.
    const auto* holder = dynamic_cast<PartHolder*>(object);
    if (!holder)
    {
        Fail(object ? E_INVALIDARG : E_POINTER);
    }
    return holder->part;
}

PartKind KindWithInterface(REFIID iid)
{
    for (const PartClass& partClass : kPartClasses)
    {
        if (partClass.newPartInterface && *partClass.newPartInterface == iid)
        {
            return partClass.kind;
        }
    }
    Fail(E_NOINTERFACE);
}

CComPtr<IPrintWriteStream> OpenForWriting(const std::shared_ptr<Part>& part)
{
    // The stream's callback shares ownership of the part, so the part lives as long as the
    // callback does. The part is emptied only once the stream exists: if making it throws, the old
    // content remains. ClearContent also refuses a part that is already written, and sets the
    // buffer that AppendContent relies on.
    CComPtr<IPrintWriteStream> stream =
        MakeWriteStream(part->Input().Job(), [part](std::span<const BYTE> bytes) { part->AppendContent(bytes); });
    part->ClearContent();
    return stream;
}

} // namespace Platform
