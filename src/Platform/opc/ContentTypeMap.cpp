/*
 * Keeps a package's content types in two maps, which the constructor fills from markup and Declare
 * fills part by part. Find asks the overrides before the defaults, and Markup writes both maps out
 * again.
 */
#include "opc/ContentTypeMap.h"

#include "kernel/Unicode.h"
#include "opc/PackageText.h"

namespace Platform
{
namespace
{

constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr std::string_view kRoot = "Types";

// As in the registry of media types. It also keeps one long default from being repeated in many overrides.
constexpr std::size_t kMaxContentTypeLength = 255;

std::string LowerCaseAttribute(const xmlNode& element, std::string_view name)
{
    return AsciiLower(Xml::Attribute(element, name).value_or(""));
}

std::string ContentTypeOf(const xmlNode& element)
{
    std::string type = LowerCaseAttribute(element, "ContentType");
    // A type that is too long becomes empty, which Find answers as if none were declared.
    return type.size() <= kMaxContentTypeLength ? type : std::string();
}

} // namespace

ContentTypeMap::ContentTypeMap(std::span<const BYTE> markup)
{
    const Xml::DocumentPtr document = ParsePart(kEntryName, markup, kNamespace, kRoot);
    const xmlNode& root = *xmlDocGetRootElement(document.get());
    for (const xmlNode* element : ChildrenNamed(root, "Default"))
    {
        // Of two defaults for one extension the first stays, as emplace does not replace; the same
        // holds for overrides below.
        m_defaults.emplace(LowerCaseAttribute(*element, "Extension"), ContentTypeOf(*element));
    }
    for (const xmlNode* element : ChildrenNamed(root, "Override"))
    {
        // An override whose name does not resolve is skipped, and the rest are still read.
        if (const std::optional<PartName> name = PartName().Resolve(LowerCaseAttribute(*element, "PartName")))
        {
            m_overrides.emplace(*name, ContentTypeOf(*element));
        }
    }
}

std::string ContentTypeMap::Find(const PartName& name) const
{
    if (const auto single = m_overrides.find(name); single != m_overrides.end())
    {
        // An override wins even when its type is empty; the default is not tried then.
        return single->second;
    }
    const auto byExtension = m_defaults.find(name.Extension());
    return byExtension == m_defaults.end() ? std::string() : byExtension->second;
}

void ContentTypeMap::Declare(const PartName& name, std::string_view contentType)
{
    // If a first png part is declared as image/png, that becomes the default; a second of the same
    // type adds nothing, and a third of another type takes an override. Without a plain extension
    // the defaults are not touched.
    if (!name.HasPlainExtension() || m_defaults.try_emplace(name.Extension(), contentType).first->second != contentType)
    {
        m_overrides.emplace(name, contentType);
    }
}

std::vector<BYTE> ContentTypeMap::Markup() const
{
    std::string children;
    // Entries come out in the order of the maps' keys, not in that of the declarations.
    for (const auto& [extension, type] : m_defaults)
    {
        children += "<Default" + AttributeMarkup("Extension", extension) + AttributeMarkup("ContentType", type) + "/>";
    }
    for (const auto& [name, type] : m_overrides)
    {
        children += "<Override" + AttributeMarkup("PartName", name.Uri()) + AttributeMarkup("ContentType", type) + "/>";
    }
    return PartMarkup(kNamespace, kRoot, children);
}

} // namespace Platform
