// The small rules that depend on a page's layout. Widths and heights are in any one unit.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API MediaUtilities
{
public:
    // A count for which there is no layout means one page a sheet.
    static DataModelIds::tagValueEnum GetValueEnumFromNUpCount(int pagesPerSheet);

    // Takes a PageOrientation keyword without its prefix. All but "Landscape" mean portrait.
    static DataModelIds::tagValueEnum GetValueEnumFromPageOrientation(const wchar_t* keyword);

    // The orientation of the printed sheet, which booklets and some N-up layouts turn.
    static DataModelIds::tagValueEnum GetEffectiveOrientation(DataModelIds::tagValueEnum orientation,
                                                              DataModelIds::tagValueEnum nUp,
                                                              DataModelIds::tagValueEnum booklet, int width,
                                                              int height);

    // Whether the layout turns each logical page by 90 degrees.
    static bool DoesNupNeedInternalRotate90(DataModelIds::tagValueEnum nUp, int width, int height);
};
