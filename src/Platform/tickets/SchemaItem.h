// A Print Schema document as plain values. Every name is resolved to its namespace, so that documents compare alike
// whatever prefixes they were written with.
#pragma once

#include "tickets/PrintTicketProvider.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Platform::Tickets
{

constexpr char kFramework[] = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
constexpr char kKeywords[] = "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
constexpr char kPrivateKeywords[] =
    "http://schemas.norav.example/enterprise/print/driver/native/printSchemaPrivateKeywords/2006/11";
constexpr char kSchema[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

struct Name
{
    // Empty for a name whose prefix is not declared.
    std::string uri;
    std::string local;

    bool operator==(const Name&) const = default;
    bool operator<(const Name& other) const { return std::tie(uri, local) < std::tie(other.uri, other.local); }
};

Name Keyword(std::string local);
Name FrameworkName(std::string local);

// A name is of the scope that it starts with, and of the job's if it starts with none.
bool IsInScope(const Name& name, EPrintTicketScope scope);

struct Value
{
    static Value Integer(long long number);
    static Value String(std::string text);

    // Nothing unless the text is a plain decimal number.
    std::optional<double> Number() const;

    // The local name of an XML Schema type; empty for none.
    std::string type;
    // For the type "QName" this is the local name, and `uri` its namespace.
    std::string text;
    std::string uri;
};

enum class Kind
{
    Root,
    Feature,
    Option,
    ScoredProperty,
    Property,
    ParameterDef,
    ParameterInit,
    ParameterRef,
};

struct Item
{
    const Item* Find(Kind childKind, const Name& childName) const;
    const Item* First(Kind childKind) const;
    std::vector<const Item*> All(Kind childKind) const;

    // The value of a child, or null.
    const Value* ValueOf(Kind childKind, const Name& childName) const;
    std::optional<double> NumberOf(Kind childKind, const Name& childName) const;

    // Whether a framework property of this item holds that public keyword.
    bool Says(std::string_view property, std::string_view keyword) const;

    Kind kind = Kind::Root;
    Name name;
    std::optional<Value> value;
    std::vector<Item> children;
};

} // namespace Platform::Tickets
