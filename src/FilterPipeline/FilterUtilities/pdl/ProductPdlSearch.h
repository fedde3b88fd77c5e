// Finds a job-level command in a product's PDL data. This is a search in the text, not a parse, and it has escapes of
// its own: see docs/print-instructions.md.
#pragma once

#include "DataModelIds/DataModelIds.h"

#include <string>
#include <string_view>

namespace Pdl
{

// All texts are UTF-8.
struct ProductCommandName
{
    std::string feature;
    std::string option;
    // These narrow the search if the feature has them. A sub-section counts only beside a section.
    std::string section;
    std::string subSection;
};

// `pdl` is VAL_PDL_PCL6 or VAL_PDL_POSTSCRIPT. Empty when the data has no such command.
std::string FindProductCommand(std::string_view productData, const ProductCommandName& name,
                               DataModelIds::tagValueEnum pdl);

} // namespace Pdl
