/*
 * Makes names in the two public namespaces, reads values as numbers and searches the children of
 * an item. The searches go one level deep and answer in document order with pointers into the
 * item's own vector, which hold only until that vector changes. The value lookups build on Find
 * and pass absence on as null or nothing.
 */
#include "tickets/SchemaItem.h"

#include "xml/LibXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Platform::Tickets
{

Name Keyword(std::string local)
{
    return {kKeywords, std::move(local)};
}

Name FrameworkName(std::string local)
{
    return {kFramework, std::move(local)};
}

// PageMediaSize passes in every scope, DocumentCollate in the document and job scopes, and
// JobCopiesAllDocuments in the job scope alone. The namespace plays no part.
bool IsInScope(const Name& name, EPrintTicketScope scope)
{
    return scope == kPTJobScope || name.local.starts_with("Page") ||
           (scope == kPTDocumentScope && name.local.starts_with("Document"));
}

Value Value::Integer(long long number)
{
    return {"integer", std::to_string(number)};
}

Value Value::String(std::string text)
{
    return {"string", std::move(text)};
}

std::optional<double> Value::Number() const
{
    std::string_view digits = Xml::Trim(text);
    // std::from_chars does not accept a leading plus sign.
    digits.remove_prefix(digits.starts_with('+') ? 1 : 0);

    double number = 0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, number, std::chars_format::fixed);
    // The whole text must be used up, so "12mm" gives nothing, and neither does "1e3", since the
    // fixed format stops at the exponent. The last test refuses "inf" and "nan", which from_chars
    // does read.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(number) ? std::optional(number)
                                                                                  : std::nullopt;
}

const Item* Item::Find(Kind childKind, const Name& childName) const
{
    const auto found = std::find_if(children.begin(), children.end(), [&](const Item& child) {
        return child.kind == childKind && child.name == childName;
    });
    return found == children.end() ? nullptr : &*found;
}

const Item* Item::First(Kind childKind) const
{
    const auto found =
        std::find_if(children.begin(), children.end(), [&](const Item& child) { return child.kind == childKind; });
    return found == children.end() ? nullptr : &*found;
}

std::vector<const Item*> Item::All(Kind childKind) const
{
    std::vector<const Item*> found;
    for (const Item& child : children)
    {
        if (child.kind == childKind)
        {
            found.push_back(&child);
        }
    }
    return found;
}

const Value* Item::ValueOf(Kind childKind, const Name& childName) const
{
    const Item* child = Find(childKind, childName);
    return child && child->value ? &*child->value : nullptr;
}

std::optional<double> Item::NumberOf(Kind childKind, const Name& childName) const
{
    const Value* found = ValueOf(childKind, childName);
    return found ? found->Number() : std::nullopt;
}

bool Item::Says(std::string_view property, std::string_view keyword) const
{
    const Value* found = ValueOf(Kind::Property, FrameworkName(std::string(property)));
    // ReadValue sets a namespace only for the type QName, so a plain string "PickMany" does not
    // count as the keyword.
    return found && found->uri == kKeywords && found->text == keyword;
}

} // namespace Platform::Tickets
