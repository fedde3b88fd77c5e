// The layouts that put more than one page on a sheet.
#pragma once

#include "DataModelIds/DataModelIds.h"

struct NUpLayout
{
    DataModelIds::tagValueEnum value;
    int pagesPerSheet;
};

inline constexpr NUpLayout kNUpLayouts[] = {
    {DataModelIds::VAL_PAGE_LAYOUT_NUP_2, 2},   {DataModelIds::VAL_PAGE_LAYOUT_NUP_4, 4},
    {DataModelIds::VAL_PAGE_LAYOUT_NUP_6, 6},   {DataModelIds::VAL_PAGE_LAYOUT_NUP_9, 9},
    {DataModelIds::VAL_PAGE_LAYOUT_NUP_16, 16},
};
