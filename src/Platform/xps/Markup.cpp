/*
 * Writes XPS elements as strings and splices them into page markup without rebuilding the page
 * from a tree. Markup is first parsed whole with libxml to check its root and, for a page, its
 * size. The tree is then dropped, and AddToPage works on the text with TagScanner, which relies on
 * that check having passed. So ParsePage has to come before AddToPage for the same bytes. Refused
 * input ends in an exception from Check, not in a partial result.
 */
#include "xps/Markup.h"

#include "kernel/Unicode.h"
#include "xml/LibXml.h"
#include "xps/Objects.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Platform::Xps
{
namespace
{

constexpr size_t kNone = std::string_view::npos;

Xml::DocumentPtr ParseWithRoot(std::span<const BYTE> markup, std::string_view rootName)
{
    Xml::DocumentPtr document =
        Xml::Parse(AsText(markup), nullptr, Xml::kMaxPageNodes, Xml::DeclaredEncoding::Utf8OrUtf16);
    Check(document ? S_OK : XPS_E_INVALID_MARKUP);

    const xmlNode& root = *xmlDocGetRootElement(document.get());
    const bool isXps = Xml::IsElement(root, kXps.markupNamespace, rootName) ||
                       Xml::IsElement(root, kOpenXps.markupNamespace, rootName);
    Check(isXps ? S_OK : XPS_E_INVALID_MARKUP);
    return document;
}

// 0 for one that is missing or no number.
FLOAT NumberAttribute(const xmlNode& element, std::string_view name)
{
    // A missing attribute becomes empty text, which leaves number at 0. "12pt" stops short of the
    // end and gives 0, and "1e999" is read to its end but is out of range, so number stays 0 too.
    // CheckPageSize then refuses a length of 0.
    const std::string value = Xml::Attribute(element, name).value_or("");
    std::string_view digits = Xml::Trim(value);
    digits.remove_prefix(digits.starts_with('+') ? 1 : 0);

    FLOAT number = 0;
    const char* end = digits.data() + digits.size();
    return std::from_chars(digits.data(), end, number).ptr == end ? number : 0;
}

// A start, end or empty-element tag, from its "<" to its ">".
struct Tag
{
    std::string_view text;

    const char* Begin() const { return text.data(); }
    const char* End() const { return text.data() + text.size(); }
    bool IsEnd() const { return text.starts_with("</"); }
    bool IsEmpty() const { return text.ends_with("/>"); }
    // For start and empty-element tags only: in an end tag the slash at index 1 is found at once
    // and the name comes out empty. "<x:Canvas Tag='1'>" gives "x:Canvas".
    std::string_view Name() const { return text.substr(1, text.find_first_of(" \t\r\n/>", 1) - 1); }
};

// Finds the tags of markup that is known to be well-formed and to have no DTD.
class TagScanner
{
public:
    explicit TagScanner(std::string_view markup) : m_rest(markup) {}

    Tag Next()
    {
        do
        {
            // Comments, processing instructions and CDATA may hold a "<" that opens no tag, so
            // they are passed over before the search goes on. SkipSection stops in front of the
            // closing text, which has no "<" in it.
            SkipTo("<");
        } while (SkipSection("<!--", "-->") || SkipSection("<?", "?>") || SkipSection("<![CDATA[", "]]>"));

        const char* begin = m_rest.data();
        // A ">" inside a quoted attribute value does not end the tag. In <a b="x>y"> the first
        // quote is found, the inner skip runs past its partner, and only the last ">" ends the
        // loop.
        for (char found = SkipPastAnyOf("\"'>"); found != '>'; found = SkipPastAnyOf("\"'>"))
        {
            SkipPastAnyOf({&found, 1});
        }
        return {{begin, m_rest.data()}};
    }

    // The last tag of the element that the scanner has just entered.
    Tag Leave(Tag tag)
    {
        // Depth counts the elements still open. For <a><b/></a> it starts at 1, <b/> adds 0 and
        // </a> brings it to 0. An empty-element tag is its own last tag.
        for (int depth = tag.IsEmpty() ? 0 : 1; depth > 0;)
        {
            tag = Next();
            depth += tag.IsEnd() ? -1 : !tag.IsEmpty();
        }
        return tag;
    }

private:
    void Skip(size_t count)
    {
        Check(count == kNone ? XPS_E_INVALID_MARKUP : S_OK);
        m_rest.remove_prefix(count);
    }

    void SkipTo(std::string_view text) { Skip(m_rest.find(text)); }

    char SkipPastAnyOf(std::string_view characters)
    {
        const auto found = std::find_first_of(m_rest.begin(), m_rest.end(), characters.begin(), characters.end());
        Skip(found == m_rest.end() ? kNone : static_cast<size_t>(found - m_rest.begin()) + 1);
        return *found;
    }

    bool SkipSection(std::string_view opening, std::string_view closing)
    {
        if (!m_rest.starts_with(opening))
        {
            return false;
        }
        Skip(opening.size());
        SkipTo(closing);
        return true;
    }

    std::string_view m_rest;
};

// It could name an encoding that the page no longer has.
std::string_view WithoutDeclaration(std::string_view markup)
{
    return markup.starts_with("<?xml") ? markup.substr(markup.find("?>") + 2) : markup;
}

// Inside a root with a prefix, elements without one are in the page's namespace only if something declares it.
std::string InNamespaceOf(std::span<const BYTE> page, const Tag& root, std::string_view visuals)
{
    // A root without a prefix has its namespace as the default one, so the visuals can go in as
    // they are. <x:FixedPage> gives no such default, so they are wrapped in a Canvas that declares
    // the root's namespace.
    if (visuals.empty() || root.Name().find(':') == kNone)
    {
        return std::string(visuals);
    }
    const Xml::DocumentPtr document = ParseWithRoot(page, "FixedPage");
    return Element("Canvas", {{"xmlns", Xml::NamespaceOf(*xmlDocGetRootElement(document.get()))}}, visuals);
}

} // namespace

std::string Numbers(std::initializer_list<FLOAT> numbers)
{
    std::string text;
    for (const FLOAT number : numbers)
    {
        Check(std::isfinite(number) ? S_OK : XPS_E_INVALID_FLOAT);
        char digits[32];
        // Writes the shortest digits that read back as the same float, with a point in any locale:
        // {1, 0.5f} gives "1,0.5".
        text.append(text.empty() ? "" : ",").append(digits, std::to_chars(digits, std::end(digits), number).ptr);
    }
    return text;
}

std::string MarkupText(LPCWSTR text)
{
    std::string utf8 = ToUtf8(&Given(text));
    Check(Xml::IsLegalText(utf8) ? S_OK : E_INVALIDARG);
    return utf8;
}

// Attribute values are escaped here, but name and content are not: content is taken as finished
// markup, so plain text must be escaped before. Empty content gives an empty-element tag.
std::string Element(std::string_view name, std::initializer_list<Attribute> attributes, std::string_view content)
{
    std::string markup = "<";
    markup += name;
    for (const Attribute& attribute : attributes)
    {
        if (!attribute.value.empty())
        {
            markup.append(" ").append(attribute.name).append("=\"").append(Xml::Escape(attribute.value)).append("\"");
        }
    }
    if (content.empty())
    {
        return markup + "/>";
    }
    markup.append(">").append(content).append("</").append(name).append(">");
    return markup;
}

void CheckPageSize(const XPS_SIZE& size)
{
    const auto isLength = [](FLOAT length) { return std::isfinite(length) && length >= 1; };
    Check(isLength(size.width) && isLength(size.height) ? S_OK : XPS_E_INVALID_PAGE_SIZE);
}

XPS_SIZE ParsePage(std::span<const BYTE> markup)
{
    const Xml::DocumentPtr document = ParseWithRoot(markup, "FixedPage");
    const xmlNode& root = *xmlDocGetRootElement(document.get());
    const XPS_SIZE size = {NumberAttribute(root, "Width"), NumberAttribute(root, "Height")};
    CheckPageSize(size);
    return size;
}

void ParseDictionary(std::span<const BYTE> markup)
{
    ParseWithRoot(markup, "ResourceDictionary");
}

std::string AddToPage(std::span<const BYTE> markup, std::string_view under, std::string_view over)
{
    std::string converted;
    // Decoding comes first, since the declaration can be recognised only once the text is UTF-8.
    const std::string_view text = WithoutDeclaration(Xml::Decode(AsText(markup), converted));
    const char* end = text.data() + text.size();

    TagScanner scanner(text);
    const Tag root = scanner.Next();
    const std::string bottom = InNamespaceOf(markup, root, under);
    const std::string top = InNamespaceOf(markup, root, over);

    std::string page;
    page.reserve(text.size() + bottom.size() + top.size());
    if (root.IsEmpty())
    {
        // Dropping the final "/>" opens the tag again: <FixedPage/> becomes <FixedPage>, the
        // visuals and </FixedPage>.
        page.append(text.data(), root.End() - 2).append(">").append(bottom).append(top);
        page.append("</").append(root.Name()).append(">").append(root.End(), end);
        return page;
    }

    // The page's resource dictionary must stay ahead of every visual.
    const char* visuals = root.End();
    // Each child is left whole, so the first end tag met here is the root's own. The lower visuals
    // go behind the resources, or right behind the root tag if there are none, and the upper ones
    // just before the root's end tag.
    Tag child = scanner.Next();
    for (; !child.IsEnd(); child = scanner.Next())
    {
        const Tag last = scanner.Leave(child);
        visuals = child.Name().ends_with("FixedPage.Resources") ? last.End() : visuals;
    }
    page.append(text.data(), visuals).append(bottom).append(visuals, child.Begin()).append(top);
    page.append(child.Begin(), end);
    return page;
}

} // namespace Platform::Xps
