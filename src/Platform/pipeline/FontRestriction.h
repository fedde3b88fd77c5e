// What a font's licence allows, from the embedding flags of its OS/2 table.
#pragma once

#include "pipeline/XpsParts.h"

#include <span>

namespace Platform
{

// A collection is judged by its first font. Throws a Failure for a font that is cut short.
EXpsFontRestriction RestrictionOfFont(std::span<const BYTE> font);

} // namespace Platform
