#include "featureaccess/MediaUtilities.h"

#include "featureaccess/NUpLayouts.h"
#include "printschema/PrintSchemaKeywords.h"

#include <string_view>

using namespace DataModelIds;

tagValueEnum MediaUtilities::GetValueEnumFromNUpCount(int pagesPerSheet)
{
    for (const NUpLayout& layout : kNUpLayouts)
    {
        if (layout.pagesPerSheet == pagesPerSheet)
        {
            return layout.value;
        }
    }
    return VAL_PAGE_LAYOUT_NUP_1;
}

tagValueEnum MediaUtilities::GetValueEnumFromPageOrientation(const wchar_t* keyword)
{
    using namespace PrintSchema::PageOrientation;

    const bool isLandscape = keyword && std::wstring_view(keyword) == OPTIONS[Landscape];
    return isLandscape ? VAL_MS_ORIENTATION_LANDSCAPE : VAL_MS_ORIENTATION_PORTRAIT;
}

tagValueEnum MediaUtilities::GetEffectiveOrientation(tagValueEnum orientation, tagValueEnum nUp, tagValueEnum booklet,
                                                     int width, int height)
{
    if (booklet != VAL_BOOKLET_ON && !DoesNupNeedInternalRotate90(nUp, width, height))
    {
        return orientation;
    }
    return orientation == VAL_MS_ORIENTATION_PORTRAIT ? VAL_MS_ORIENTATION_LANDSCAPE : VAL_MS_ORIENTATION_PORTRAIT;
}

bool MediaUtilities::DoesNupNeedInternalRotate90(tagValueEnum nUp, int width, int height)
{
    // Six pages lie in two columns of three, and are turned where those cells are wider than they are high.
    return nUp == VAL_PAGE_LAYOUT_NUP_2 || (nUp == VAL_PAGE_LAYOUT_NUP_6 && width * 0.5 > height / 3.0);
}
