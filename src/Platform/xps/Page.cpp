/*
 * Holds a page that is a part of a package, markup from a stream or a blank page built from a size
 * and a language, and writes it with the visuals added since. The visuals sit in an ordered list
 * around a null entry for the page's own content. GetVisuals checks the page before it makes that
 * list, so what Markup later passes on to AddToPage has been parsed before.
 */
#include "xps/Page.h"

#include "kernel/StopCheck.h"
#include "kernel/Unicode.h"
#include "xps/Markup.h"
#include "xps/Visuals.h"

#include <algorithm>

namespace Platform::Xps
{
namespace
{

// "en-US" passes; "", "1en" and "en_US" give XPS_E_INVALID_LANGUAGE. The tag must not be empty for
// another reason too: OwnMarkup knows a blank page by its language.
std::string LanguageTag(LPCWSTR language)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isTagCharacter = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '-'; };

    std::string tag = ToUtf8(&Given(language));
    const bool isValid = !tag.empty() && isLetter(tag.front()) && std::all_of(tag.begin(), tag.end(), isTagCharacter);
    Check(isValid ? S_OK : XPS_E_INVALID_LANGUAGE);
    return tag;
}

// A job's pages are walked one by one to be changed, and a stop signal ends the walk at the next page.
void ThrowIfStopped()
{
    thread_local StopCheck check;
    if (check.HasStopped())
    {
        // Thrown as a PackageError so that GuardPackage remembers it for the host.
        throw PackageError(E_ABORT, "was stopped while its pages were changed");
    }
}

} // namespace

class VisualCollection final : public ComObject<IXpsOMVisualCollection>
{
public:
    HRESULT InsertAt(UINT32 index, IXpsOMVisual* visual) override
    {
        RETURN_HR_IF(XPS_E_INDEX_OUT_OF_RANGE, index > m_layers.size());
        return Run([&] {
            // Called for its checks alone: null and visuals of another implementation are refused,
            // so the entry for the page stays the only null one.
            Own<Drawable>(visual);
            m_layers.emplace(m_layers.begin() + index, visual);
        });
    }

    HRESULT Append(IXpsOMVisual* visual) override { return InsertAt(static_cast<UINT32>(m_layers.size()), visual); }

    bool HasNewVisuals() const { return m_layers.size() > 1; }

    std::string AddTo(std::span<const BYTE> page, ResourceList& needs) const
    {
        std::string under;
        std::string over;
        // Layers {first, null, second} put the first under the page and the second over it; the
        // order within each side is kept.
        std::string* side = &under;
        for (const CComPtr<IXpsOMVisual>& layer : m_layers)
        {
            if (layer)
            {
                *side += Own<Drawable>(layer.p).Markup(needs);
            }
            else
            {
                side = &over;
            }
        }
        return AddToPage(page, under, over);
    }

private:
    std::vector<CComPtr<IXpsOMVisual>> m_layers{1}; // the null one stands for the page's own markup
};

Page::Page(PartName name, Origin origin) : PartObject(std::move(name)), m_origin(std::move(origin)) {}

// ParsePage reads the member, not the parameter that has been moved from. This works because
// m_markup is declared ahead of m_size.
Page::Page(PartName name, std::vector<BYTE> markup, ResourceList needs)
    : PartObject(std::move(name)), m_markup(std::move(markup)), m_needs(std::move(needs)), m_size(ParsePage(m_markup))
{}

Page::Page(PartName name, const XPS_SIZE& size, LPCWSTR language)
    : PartObject(std::move(name)), m_language(LanguageTag(language)), m_size(size)
{
    CheckPageSize(size);
}

// Defined here because VisualCollection is incomplete in the header, and releasing m_visuals needs
// the whole class.
Page::~Page() = default;

HRESULT Page::GetPageDimensions(XPS_SIZE* size)
{
    return GuardPackage([&] { return Answer(Size(), size); });
}

HRESULT Page::GetVisuals(IXpsOMVisualCollection** visuals)
{
    return GuardPackage([&] {
        ThrowIfStopped();
        if (!m_visuals)
        {
            Size(); // nothing is added to markup that has not been checked
            m_visuals = Make<VisualCollection>();
        }
        return m_visuals.CopyTo(visuals);
    });
}

HRESULT Page::Write(ISequentialStream* stream, BOOL /*optimizeMarkupSize*/)
{
    return Run([&] {
        ResourceList needs;
        WriteAll(Given(stream), AsBytes(Markup(kXps, needs)));
    });
}

bool Page::HasNewVisuals() const
{
    return m_visuals && m_visuals->HasNewVisuals();
}

std::string Page::Markup(const XpsDialect& dialect, ResourceList& needs) const
{
    needs.insert(needs.end(), m_needs.begin(), m_needs.end());
    const std::vector<BYTE> markup = OwnMarkup(dialect);
    // Without new visuals the bytes go out unchanged, in their own encoding; with them the page
    // becomes UTF-8.
    return HasNewVisuals() ? m_visuals->AddTo(markup, needs) : std::string(AsText(markup));
}

// Reads and checks the part on the first call, then keeps only the size. Only the constructor that
// takes an origin leaves m_size empty, which is why m_origin is used without a test.
const XPS_SIZE& Page::Size()
{
    if (!m_size)
    {
        m_size = ParsePage(m_origin->Read(Name()));
    }
    return *m_size;
}

std::vector<BYTE> Page::OwnMarkup(const XpsDialect& dialect) const
{
    if (m_language.empty())
    {
        return m_origin ? m_origin->Read(Name()) : m_markup;
    }
    const std::string blank = Element("FixedPage", {{"xmlns", dialect.markupNamespace},
                                                    {"Width", Numbers({m_size->width})},
                                                    {"Height", Numbers({m_size->height})},
                                                    {"xml:lang", m_language}});
    return {blank.begin(), blank.end()};
}

} // namespace Platform::Xps
