// The settings that a DEVMODE asks for, as a ticket that is not yet validated. docs/devmode.md gives the mapping and
// the layout of the private part.
#pragma once

#include "tickets/SchemaItem.h"

#include <span>

namespace Platform::Tickets
{

// A DEVMODE that is short or inconsistent fails with E_INVALIDARG.
Item ReadDevmode(std::span<const BYTE> bytes, const Item& capabilities, const Item& defaults);

} // namespace Platform::Tickets
