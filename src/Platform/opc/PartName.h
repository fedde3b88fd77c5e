// The name of a part of a package: an absolute path such as "/Documents/1/Pages/1.fpage", in UTF-8.
//
// A name keeps the spelling that it was given. Names that differ only in ASCII case or in percent-encoding are equal.
// A name is never used as a path on disk.
#pragma once

#include "kernel/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

class NV_PLATFORM_API PartName
{
public:
    // The package itself, "/": the source of the package's own relationships.
    PartName() = default;

    // Resolves a reference against the package root. Throws PackageError when the result is no part name.
    explicit PartName(std::string_view reference);

    // Resolves a relative or absolute reference found in this part; a "#fragment" is dropped.
    // Answers nothing for one that is malformed or has a scheme or a host.
    std::optional<PartName> Resolve(std::string_view reference) const;

    const std::string& Text() const { return m_text; }
    std::string_view FileName() const;
    std::string Extension() const; // in lower case, without the dot

    // Whether the extension can stand in the content types for all parts that have it: it holds only characters that
    // a part name can hold as they stand, but ";", and no escape.
    bool HasPlainExtension() const;

    // Whether the name holds only characters of a URI, escapes and letters outside ASCII, as a part name spelt in an
    // archive may. A space, for one, a part name can hold only escaped.
    bool HasOnlyIriCharacters() const;

    // The name as the package's markup must spell it: what a part name cannot hold as it stands, such as a space or
    // a letter outside ASCII, is percent-encoded, and an unreserved character is not. It equals this name.
    std::string Uri() const;

    // The part that holds this part's relationships.
    PartName RelationshipsPart() const;
    bool IsRelationshipsPart() const;

    bool operator==(const PartName& other) const { return m_key == other.m_key; }
    bool operator<(const PartName& other) const { return m_key < other.m_key; }

private:
    std::string m_text = "/";
    std::string m_key = "/"; // decoded and in lower case
};

} // namespace Platform
