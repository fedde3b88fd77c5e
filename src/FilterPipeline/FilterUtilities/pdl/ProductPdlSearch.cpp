/*
 * Narrows a view of the product's text step by step, from the feature to an optional section and
 * sub-section, then to one option's tag and one attribute in it. The views point into the caller's
 * data; only the final value is copied, because unescaping changes it. If the feature, the option
 * or the attribute is not found, the view becomes empty and stays so to the end.
 */
#include "pdl/ProductPdlSearch.h"

#include <utility>

namespace Pdl
{
namespace
{

constexpr size_t kAbsent = std::string_view::npos;

// Applied one after the other, in this order.
constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
    {"%&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"\\r", "\r"}, {"\\n", "\n"},
};

// What lies between the first `start` and the next `end`, or the end of the text.
std::string_view Between(std::string_view text, std::string_view start, std::string_view end)
{
    const size_t position = text.find(start);
    if (position == kAbsent)
    {
        return {};
    }
    text.remove_prefix(position + start.size());
    return text.substr(0, text.find(end));
}

// The result begins with the opening tag itself. A missing opening tag gives npos, the largest
// position, so the comparison with the end rejects it too.
std::string_view FindFeature(std::string_view text, const std::string& name)
{
    const size_t start = text.find("<" + name + ">");
    const size_t end = text.find("</" + name + ">");
    return end != kAbsent && start < end ? text.substr(start, end - start) : std::string_view();
}

std::string_view NarrowToSection(std::string_view text, const std::string& name)
{
    const std::string openingTag = "<" + name + ">";
    return name.empty() || text.find(openingTag) == kAbsent ? text : Between(text, openingTag, "</" + name + ">");
}

std::string_view FindAttribute(std::string_view element, DataModelIds::tagValueEnum pdl)
{
    switch (pdl)
    {
    case DataModelIds::VAL_PDL_PCL6:
        return Between(element, "PCL6=\"", "\"");
    case DataModelIds::VAL_PDL_POSTSCRIPT:
        return Between(element, "PS=\"", "\"");
    default:
        return {};
    }
}

std::string Unescape(std::string_view value)
{
    std::string text(value);
    for (const auto& [escape, meaning] : kEscapes)
    {
        // The search resumes behind the inserted text, so a pass does not read its own output
        // again.
        for (size_t at = text.find(escape); at != kAbsent; at = text.find(escape, at + meaning.size()))
        {
            text.replace(at, escape.size(), meaning);
        }
    }
    return text;
}

} // namespace

std::string FindProductCommand(std::string_view productData, const ProductCommandName& name,
                               DataModelIds::tagValueEnum pdl)
{
    std::string_view options = FindFeature(productData, name.feature);
    if (!name.section.empty())
    {
        options = NarrowToSection(NarrowToSection(options, name.section), name.subSection);
    }
    // The space after the name keeps an option "fast" from matching the tag of "fast-color".
    return Unescape(FindAttribute(Between(options, "<" + name.option + " ", "/>"), pdl));
}

} // namespace Pdl
