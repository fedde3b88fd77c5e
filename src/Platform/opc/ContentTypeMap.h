// The content types of a package's parts: a default for each extension, and overrides for single parts.
#pragma once

#include "opc/PartName.h"

#include <map>
#include <span>
#include <vector>

namespace Platform
{

class ContentTypeMap
{
public:
    static constexpr std::string_view kEntryName = "[Content_Types].xml";

    ContentTypeMap() = default;
    explicit ContentTypeMap(std::span<const BYTE> markup);

    // In lower case; empty when none is declared.
    std::string Find(const PartName& name) const;

    // The first type given for an extension becomes its default. A part whose extension could not stand in a default
    // takes an override.
    void Declare(const PartName& name, std::string_view contentType);

    // Part names are spelt as URIs, so the markup holds only what the package format allows.
    std::vector<BYTE> Markup() const;

private:
    std::map<std::string, std::string> m_defaults;
    std::map<PartName, std::string> m_overrides;
};

} // namespace Platform
