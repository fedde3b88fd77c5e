// Merges two tickets into one that a printer can print. docs/print-tickets.md gives the rules.
#pragma once

#include "tickets/SchemaItem.h"

namespace Platform::Tickets
{

struct ValidTicket
{
    Item ticket;
    // Whether a setting that was asked for had to be changed or dropped.
    bool conflict = false;
};

// `defaults` is asked only for what `delta` and `base` name but give no usable setting.
ValidTicket MergeAndValidate(const Item& capabilities, const Item& defaults, const Item& base, const Item& delta);

// The ticket without its settings of a wider scope.
Item WithinScope(Item ticket, EPrintTicketScope scope);

// The number that a scored property of the selected option holds or refers to.
std::optional<double> SelectedNumber(const Item& ticket, const Name& feature, const Name& scoredProperty);

// The option of the feature in the capabilities that a ticket's option stands for, or null.
const Item* MatchOption(const Item& offeredFeature, const Item& option);

} // namespace Platform::Tickets
