// The standard page sizes, each with its data-model value. PageMediaSizePtPcHelper offers the look-ups.
#pragma once

#include "DataModelIds/DataModelIds.h"

#include <cstdint>
#include <span>

struct StandardPageMediaSizeEntry
{
    enum Kind : std::int32_t
    {
        Sheet = 25001,
        Envelope = 25002,
    };

    DataModelIds::tagValueEnum value;
    // In micrometres. The width is never the longer side.
    std::int32_t width;
    std::int32_t height;
    Kind kind;
};

// Some sizes have two rows, of which a look-up takes the first.
extern const std::span<const StandardPageMediaSizeEntry> StandardPageMediaSizeTable;
