#include "featureaccess/JcptImportAndExport.h"

#include "LowLevelFacilities/FindRow.h"
#include "Numbers/Dimension.h"
#include "featureaccess/MediaUtilities.h"

#include <algorithm>

using namespace DataModelIds;

namespace JcptImportAndExport
{
namespace
{

// A finishing that is the same wherever it goes.
struct Finishing
{
    tagValueEnum value;
    tagValueEnum cpss;
};

// A position as the reader of the page sees it, and where that is on the sheet.
struct Position
{
    tagValueEnum value;
    tagValueEnum portrait;
    tagValueEnum landscape;
};

// A count of staples, and where they go on each edge of the sheet.
struct StapleCount
{
    tagValueEnum value;
    tagValueEnum longEdge;
    tagValueEnum shortEdgePortrait;
    tagValueEnum shortEdgeLandscape;
};

struct TicketPunch
{
    tagValueEnum value;
    tagValueEnum count;
    tagValueEnum position;
};

constexpr StapleCount kStapleCounts[] = {
    {VAL_FINISHING_2_STAPLES, VAL_CPSS_FINISHING_2_STAPLES_LEFT, VAL_CPSS_FINISHING_2_STAPLES_TOP,
     VAL_CPSS_FINISHING_2_STAPLES_BOTTOM},
    {VAL_FINISHING_3_STAPLES, VAL_CPSS_FINISHING_4_STAPLES_LEFT, VAL_CPSS_FINISHING_4_STAPLES_TOP,
     VAL_CPSS_FINISHING_4_STAPLES_BOTTOM},
    {VAL_FINISHING_4_STAPLES, VAL_CPSS_FINISHING_MULTIPLE_STAPLES_LEFT, VAL_CPSS_FINISHING_MULTIPLE_STAPLES_TOP,
     VAL_CPSS_FINISHING_MULTIPLE_STAPLES_BOTTOM},
};

constexpr Position kStaplePositions[] = {
    {VAL_FINISHING_1_STAPLE_TOP_LEFT, VAL_CPSS_FINISHING_STAPLE_TOP_LEFT, VAL_CPSS_FINISHING_STAPLE_BOTTOM_LEFT},
    {VAL_FINISHING_1_STAPLE_BOTTOM_LEFT, VAL_CPSS_FINISHING_STAPLE_BOTTOM_LEFT, VAL_CPSS_FINISHING_STAPLE_BOTTOM_RIGHT},
    {VAL_FINISHING_1_STAPLE_TOP_RIGHT, VAL_CPSS_FINISHING_STAPLE_TOP_RIGHT, VAL_CPSS_FINISHING_STAPLE_TOP_LEFT},
    {VAL_FINISHING_1_STAPLE_BOTTOM_RIGHT, VAL_CPSS_FINISHING_STAPLE_BOTTOM_RIGHT, VAL_CPSS_FINISHING_STAPLE_TOP_RIGHT},
    {VAL_FINISHING_CENTER_STAPLES_LEFT, VAL_CPSS_FINISHING_CENTER_STAPLES_LEFT,
     VAL_CPSS_FINISHING_CENTER_STAPLES_BOTTOM},
    {VAL_FINISHING_CENTER_STAPLES_TOP, VAL_CPSS_FINISHING_CENTER_STAPLES_TOP, VAL_CPSS_FINISHING_CENTER_STAPLES_LEFT},
    {VAL_FINISHING_CENTER_STAPLES_RIGHT, VAL_CPSS_FINISHING_CENTER_STAPLES_RIGHT,
     VAL_CPSS_FINISHING_CENTER_STAPLES_TOP},
    {VAL_FINISHING_CENTER_STAPLES_BOTTOM, VAL_CPSS_FINISHING_CENTER_STAPLES_BOTTOM,
     VAL_CPSS_FINISHING_CENTER_STAPLES_RIGHT},
    {VAL_FINISHING_2_STAPLES_LEFT, VAL_CPSS_FINISHING_2_STAPLES_LEFT, VAL_CPSS_FINISHING_2_STAPLES_BOTTOM},
    {VAL_FINISHING_2_STAPLES_TOP, VAL_CPSS_FINISHING_2_STAPLES_TOP, VAL_CPSS_FINISHING_2_STAPLES_LEFT},
    {VAL_FINISHING_2_STAPLES_RIGHT, VAL_CPSS_FINISHING_2_STAPLES_RIGHT, VAL_CPSS_FINISHING_2_STAPLES_TOP},
    {VAL_FINISHING_2_STAPLES_BOTTOM, VAL_CPSS_FINISHING_2_STAPLES_BOTTOM, VAL_CPSS_FINISHING_2_STAPLES_RIGHT},
    {VAL_FINISHING_4_STAPLES_LEFT, VAL_CPSS_FINISHING_4_STAPLES_LEFT, VAL_CPSS_FINISHING_4_STAPLES_BOTTOM},
    {VAL_FINISHING_4_STAPLES_TOP, VAL_CPSS_FINISHING_4_STAPLES_TOP, VAL_CPSS_FINISHING_4_STAPLES_LEFT},
    {VAL_FINISHING_4_STAPLES_RIGHT, VAL_CPSS_FINISHING_4_STAPLES_RIGHT, VAL_CPSS_FINISHING_4_STAPLES_TOP},
    {VAL_FINISHING_4_STAPLES_BOTTOM, VAL_CPSS_FINISHING_4_STAPLES_BOTTOM, VAL_CPSS_FINISHING_4_STAPLES_RIGHT},
};

constexpr Position kPunchPositions[] = {
    {VAL_FINISHING_HOLE_PUNCH_PLLT, VAL_CPSS_FINISHING_PUNCH_LEFT, VAL_CPSS_FINISHING_PUNCH_BOTTOM},
    {VAL_FINISHING_HOLE_PUNCH_PTLR, VAL_CPSS_FINISHING_PUNCH_TOP, VAL_CPSS_FINISHING_PUNCH_LEFT},
    {VAL_FINISHING_HOLE_PUNCH_PBLL, VAL_CPSS_FINISHING_PUNCH_BOTTOM, VAL_CPSS_FINISHING_PUNCH_RIGHT},
    {VAL_FINISHING_HOLE_PUNCH_PRLB, VAL_CPSS_FINISHING_PUNCH_RIGHT, VAL_CPSS_FINISHING_PUNCH_TOP},
};

constexpr Position kCoilPositions[] = {
    {VAL_FINISHING_COIL_PUNCH_PTLR, VAL_CPSS_FINISHING_COIL_PUNCH_TOP, VAL_CPSS_FINISHING_COIL_PUNCH_LEFT},
    {VAL_FINISHING_COIL_PUNCH_PBLL, VAL_CPSS_FINISHING_COIL_PUNCH_BOTTOM, VAL_CPSS_FINISHING_COIL_PUNCH_RIGHT},
    {VAL_FINISHING_COIL_PUNCH_PLLT, VAL_CPSS_FINISHING_COIL_PUNCH_LEFT, VAL_CPSS_FINISHING_COIL_PUNCH_BOTTOM},
    {VAL_FINISHING_COIL_PUNCH_PRLB, VAL_CPSS_FINISHING_COIL_PUNCH_RIGHT, VAL_CPSS_FINISHING_COIL_PUNCH_TOP},
};

constexpr Finishing kPunchCounts[] = {
    {VAL_FINISHING_2_HOLE_PUNCH, VAL_CPSS_FINISHING_PUNCH_2_HOLES},
    {VAL_FINISHING_3_HOLE_PUNCH, VAL_CPSS_FINISHING_PUNCH_3_HOLES},
    {VAL_FINISHING_4_HOLE_PUNCH, VAL_CPSS_FINISHING_PUNCH_4_HOLES},
    {VAL_FINISHING_HOLE_PUNCH_ON, VAL_CPSS_FINISHING_PUNCH},
};

constexpr Finishing kFolds[] = {
    {VAL_FINISHING_C_FOLD_PI, VAL_CPSS_FINISHING_C_FOLD_PI},
    {VAL_FINISHING_Z_FOLD_PI, VAL_CPSS_FINISHING_Z_FOLD_PI},
    {VAL_FINISHING_BI_FOLD_PI, VAL_CPSS_FINISHING_BI_FOLD_PI},
    {VAL_FINISHING_BI_FOLD_PO, VAL_CPSS_FINISHING_BI_FOLD_PO},
    {VAL_FINISHING_C_FOLD_PO, VAL_CPSS_FINISHING_C_FOLD_PO},
    {VAL_FINISHING_Z_FOLD_PO, VAL_CPSS_FINISHING_Z_FOLD_PO},
    {VAL_FINISHING_BI_FOLD_MULTI_PO, VAL_CPSS_FINISHING_BOOKLET_FOLD},
    {VAL_FINISHING_BI_FOLD_MULTI_PI, VAL_CPSS_FINISHING_BI_FOLD_MULTI_PI},
    {VAL_FINISHING_Z_FOLD_HALFSHEET_LB, VAL_CPSS_FINISHING_Z_FOLD_HALFSHEET_LEFT},
    {VAL_FINISHING_Z_FOLD_HALFSHEET_RB, VAL_CPSS_FINISHING_Z_FOLD_HALFSHEET_RIGHT},
    {VAL_FINISHING_Z_FOLD_HALFSHEET_TB, VAL_CPSS_FINISHING_Z_FOLD_HALFSHEET_RIGHT},
    {VAL_FINISHING_Z_FOLD_HALFSHEET_BB, VAL_CPSS_FINISHING_Z_FOLD_HALFSHEET_RIGHT},
};

constexpr Finishing kBinds[] = {
    {VAL_FINISHING_BIND_LEFT, VAL_CPSS_FINISHING_BIND_LEFT},
    {VAL_FINISHING_BIND_RIGHT, VAL_CPSS_FINISHING_BIND_RIGHT},
};

constexpr Finishing kBookletFinishings[] = {
    {VAL_FINISHING_BOOKLET_FOLD_NO_STAPLE, VAL_CPSS_FINISHING_BOOKLET_FOLD},
    {VAL_FINISHING_BOOKLET_FOLD_STAPLE, VAL_CPSS_FINISHING_BOOKLET_FOLD_STAPLE},
};

constexpr TicketPunch kTicketPunches[] = {
    {VAL_MS_PUNCH_DUAL_TOP, VAL_FINISHING_2_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PTLR},
    {VAL_MS_PUNCH_DUAL_LEFT, VAL_FINISHING_2_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PLLT},
    {VAL_MS_PUNCH_DUAL_BOTTOM, VAL_FINISHING_2_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PBLL},
    {VAL_MS_PUNCH_DUAL_RIGHT, VAL_FINISHING_2_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PRLB},
    {VAL_MS_PUNCH_TRIPLE_TOP, VAL_FINISHING_3_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PTLR},
    {VAL_MS_PUNCH_TRIPLE_LEFT, VAL_FINISHING_3_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PLLT},
    {VAL_MS_PUNCH_TRIPLE_BOTTOM, VAL_FINISHING_3_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PBLL},
    {VAL_MS_PUNCH_TRIPLE_RIGHT, VAL_FINISHING_3_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PRLB},
    {VAL_MS_PUNCH_QUAD_TOP, VAL_FINISHING_4_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PTLR},
    {VAL_MS_PUNCH_QUAD_LEFT, VAL_FINISHING_4_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PLLT},
    {VAL_MS_PUNCH_QUAD_BOTTOM, VAL_FINISHING_4_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PBLL},
    {VAL_MS_PUNCH_QUAD_RIGHT, VAL_FINISHING_4_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PRLB},
};

template <size_t Count>
tagValueEnum LookUp(const Finishing (&finishings)[Count], tagValueEnum value)
{
    const Finishing* finishing = FindRow(finishings, value);
    return finishing ? finishing->cpss : VAL_UNSPECIFIED;
}

template <size_t Count>
tagValueEnum LookUp(const Position (&positions)[Count], tagValueEnum value, tagValueEnum orientation)
{
    const Position* position = FindRow(positions, value);
    if (!position)
    {
        return VAL_UNSPECIFIED;
    }
    return orientation == VAL_MS_ORIENTATION_PORTRAIT ? position->portrait : position->landscape;
}

FeedEdgeRestrictionEnum ClassifyMedia(const Dimension& width, const Dimension& height)
{
    constexpr Dimension::Unit kUnit = Dimension::TenthMillimetre;
    constexpr int kA4Width = 2100;
    constexpr int kA4Height = 2970;

    const auto [shortSide, longSide] = std::minmax({width.GetRoundedValue(kUnit), height.GetRoundedValue(kUnit)});
    if (longSide > kA4Height)
    {
        return FEED_EDGE_LARGE_MEDIA;
    }
    return shortSide < kA4Width ? FEED_EDGE_SMALL_MEDIA : FEED_EDGE_UNRESTRICTED;
}

// The edge to finish: the one that the media allows, else the one asked for, else the one over which the pages turn.
// VAL_UNSPECIFIED when the arguments name none.
tagValueEnum ChooseEdge(FeedEdgeRestrictionEnum restriction, tagValueEnum bindingEdge, tagValueEnum sides)
{
    switch (restriction)
    {
    case FEED_EDGE_SMALL_MEDIA:
        return VAL_FINISHING_BINDING_EDGE_LONG;
    case FEED_EDGE_LARGE_MEDIA:
        return VAL_FINISHING_BINDING_EDGE_SHORT;
    case FEED_EDGE_UNRESTRICTED:
        if (bindingEdge == VAL_FINISHING_BINDING_EDGE_LONG || bindingEdge == VAL_FINISHING_BINDING_EDGE_SHORT)
        {
            return bindingEdge;
        }
        if (bindingEdge == VAL_FINISHING_BINDING_EDGE_AUTOMATIC || bindingEdge == VAL_UNSPECIFIED)
        {
            return sides == VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE ? VAL_FINISHING_BINDING_EDGE_SHORT
                                                                : VAL_FINISHING_BINDING_EDGE_LONG;
        }
    }
    return VAL_UNSPECIFIED;
}

// The edge for a finishing that goes on the short edge only where the media leaves no choice.
tagValueEnum PreferLongEdge(FeedEdgeRestrictionEnum restriction)
{
    return restriction == FEED_EDGE_LARGE_MEDIA ? VAL_FINISHING_BINDING_EDGE_SHORT : VAL_FINISHING_BINDING_EDGE_LONG;
}

tagValueEnum DetermineRefinedFold(tagValueEnum fold, tagValueEnum orientation, tagValueEnum direction)
{
    constexpr tagValueEnum kLeft = VAL_CPSS_FINISHING_Z_FOLD_HALFSHEET_LEFT;
    constexpr tagValueEnum kRight = VAL_CPSS_FINISHING_Z_FOLD_HALFSHEET_RIGHT;

    const bool isPortrait = orientation == VAL_MS_ORIENTATION_PORTRAIT;
    const bool isReversed = direction == VAL_FINISHING_HALFSHEET_FOLD_REVERSED;
    switch (fold)
    {
    case VAL_FINISHING_Z_FOLD_HALFSHEET_LB:
        return isPortrait && isReversed ? kRight : kLeft;
    case VAL_FINISHING_Z_FOLD_HALFSHEET_TB:
        return isPortrait || isReversed ? kRight : kLeft;
    case VAL_FINISHING_Z_FOLD_HALFSHEET_BB:
        return isPortrait || isReversed ? kLeft : kRight;
    default:
        return LookUp(kFolds, fold);
    }
}

tagValueEnum DetermineCoilPosition(tagValueEnum coilPunch, FeedEdgeRestrictionEnum restriction,
                                   tagValueEnum orientation)
{
    if (coilPunch != VAL_FINISHING_COIL_PUNCH_ON)
    {
        return LookUp(kCoilPositions, coilPunch, orientation);
    }
    if (PreferLongEdge(restriction) == VAL_FINISHING_BINDING_EDGE_LONG)
    {
        return VAL_CPSS_FINISHING_COIL_PUNCH_LEFT;
    }
    return orientation == VAL_MS_ORIENTATION_LANDSCAPE ? VAL_CPSS_FINISHING_COIL_PUNCH_BOTTOM
                                                       : VAL_CPSS_FINISHING_COIL_PUNCH_TOP;
}

} // namespace

std::vector<tagValueEnum> CalculateCpssFinishingsValuesFromDriverFeaturesAndDocSettings(
    tagValueEnum staple, bool stapleIsFromSubFeature, tagValueEnum punch, tagValueEnum punchPosition, tagValueEnum fold,
    tagValueEnum bind, tagValueEnum bookletFinishing, tagValueEnum coilPunch, const Dimension& outputWidth,
    const Dimension& outputHeight, tagValueEnum orientation, tagValueEnum bindingEdge, tagValueEnum sides,
    bool refineHalfSheetFold, tagValueEnum halfSheetOrientation, tagValueEnum halfSheetDirection,
    bool addExtraFinishing)
{
    const FeedEdgeRestrictionEnum restriction = ClassifyMedia(outputWidth, outputHeight);

    std::vector<tagValueEnum> finishings;
    const auto addIfAny = [&finishings](tagValueEnum finishing) {
        if (finishing != VAL_UNSPECIFIED)
        {
            finishings.push_back(finishing);
        }
    };

    if (staple != VAL_UNSPECIFIED)
    {
        finishings.push_back(stapleIsFromSubFeature
                                 ? LookupStaplePosition(staple, orientation)
                                 : DetermineStaplePosition(staple, restriction, orientation, bindingEdge, sides));
    }
    if (punch != VAL_UNSPECIFIED)
    {
        addIfAny(punchPosition == VAL_UNSPECIFIED
                     ? DetermineHolePunchLocation(punch, restriction, orientation, bindingEdge, sides)
                     : LookUp(kPunchPositions, punchPosition, orientation));
        addIfAny(LookUp(kPunchCounts, punch));
    }
    addIfAny(refineHalfSheetFold ? DetermineRefinedFold(fold, halfSheetOrientation, halfSheetDirection)
                                 : LookUp(kFolds, fold));
    addIfAny(LookUp(kBinds, bind));
    addIfAny(LookUp(kBookletFinishings, bookletFinishing));
    addIfAny(addExtraFinishing ? VAL_CPSS_FINISHING_ADDITIONAL : VAL_UNSPECIFIED);
    addIfAny(DetermineCoilPosition(coilPunch, restriction, orientation));

    if (finishings.empty())
    {
        finishings.push_back(VAL_CPSS_FINISHING_NONE);
    }
    return finishings;
}

tagValueEnum DetermineStaplePosition(tagValueEnum staple, FeedEdgeRestrictionEnum restriction, tagValueEnum orientation,
                                     tagValueEnum bindingEdge, tagValueEnum sides)
{
    const bool isLandscape = orientation == VAL_MS_ORIENTATION_LANDSCAPE;
    if (staple == VAL_FINISHING_1_STAPLE)
    {
        return isLandscape ? VAL_CPSS_FINISHING_STAPLE_BOTTOM_LEFT : VAL_CPSS_FINISHING_STAPLE_TOP_LEFT;
    }

    const StapleCount* count = FindRow(kStapleCounts, staple);
    const tagValueEnum edge =
        staple == VAL_FINISHING_3_STAPLES ? PreferLongEdge(restriction) : ChooseEdge(restriction, bindingEdge, sides);
    if (!count || edge == VAL_UNSPECIFIED)
    {
        return VAL_UNSPECIFIED;
    }
    if (edge == VAL_FINISHING_BINDING_EDGE_LONG)
    {
        return count->longEdge;
    }
    return isLandscape ? count->shortEdgeLandscape : count->shortEdgePortrait;
}

tagValueEnum LookupStaplePosition(tagValueEnum position, tagValueEnum orientation)
{
    if (orientation != VAL_MS_ORIENTATION_PORTRAIT && orientation != VAL_MS_ORIENTATION_LANDSCAPE)
    {
        return VAL_UNSPECIFIED;
    }
    return LookUp(kStaplePositions, position, orientation);
}

tagValueEnum DetermineHolePunchLocation(tagValueEnum punch, FeedEdgeRestrictionEnum restriction,
                                        tagValueEnum orientation, tagValueEnum bindingEdge, tagValueEnum sides)
{
    const tagValueEnum edge =
        punch == VAL_FINISHING_2_HOLE_PUNCH ? ChooseEdge(restriction, bindingEdge, sides) : PreferLongEdge(restriction);
    if (edge != VAL_FINISHING_BINDING_EDGE_SHORT)
    {
        return VAL_CPSS_FINISHING_PUNCH_LEFT;
    }
    return orientation == VAL_MS_ORIENTATION_LANDSCAPE ? VAL_CPSS_FINISHING_PUNCH_BOTTOM : VAL_CPSS_FINISHING_PUNCH_TOP;
}

void DetermineDataModelHolePunchValuesFromPrintTicketValue(
    tagValueEnum printTicketPunch, bool holePunchOnOffOnly, bool holePunchCountsOnlyInGenericFeature,
    bool holePunchCountFeaturesSupported, bool twoHolePunchAvailable, bool threeHolePunchAvailable,
    bool fourHolePunchAvailable, bool twoHolePunchFeatureSupported, bool threeHolePunchFeatureSupported,
    bool fourHolePunchFeatureSupported, tagValueEnum& holePunch, tagValueEnum& twoHolePunch,
    tagValueEnum& threeHolePunch, tagValueEnum& fourHolePunch)
{
    holePunch = twoHolePunch = threeHolePunch = fourHolePunch = VAL_UNSPECIFIED;
    if (printTicketPunch == VAL_MS_PUNCH_ON && holePunchOnOffOnly)
    {
        holePunch = VAL_FINISHING_HOLE_PUNCH_ON;
    }

    const TicketPunch* punch = FindRow(kTicketPunches, printTicketPunch);
    if (!punch)
    {
        return;
    }

    struct HoleCount
    {
        tagValueEnum value;
        bool isAvailable;
        bool hasOwnFeature;
        tagValueEnum& ownFeature;
    };
    const HoleCount counts[] = {
        {VAL_FINISHING_2_HOLE_PUNCH, twoHolePunchAvailable, twoHolePunchFeatureSupported, twoHolePunch},
        {VAL_FINISHING_3_HOLE_PUNCH, threeHolePunchAvailable, threeHolePunchFeatureSupported, threeHolePunch},
        {VAL_FINISHING_4_HOLE_PUNCH, fourHolePunchAvailable, fourHolePunchFeatureSupported, fourHolePunch},
    };

    // The generic feature names no position, so it can stand in for the usual left edge only.
    const HoleCount& count = *FindRow(counts, punch->count);
    if (holePunchCountFeaturesSupported && count.hasOwnFeature)
    {
        count.ownFeature = punch->position;
    }
    else if (holePunchCountsOnlyInGenericFeature && count.isAvailable &&
             punch->position == VAL_FINISHING_HOLE_PUNCH_PLLT)
    {
        holePunch = punch->count;
    }
}

bool BackCoverShouldBeSuppressedDueToFinishingAndLayout(tagValueEnum fold, tagValueEnum bookletFinishing,
                                                        tagValueEnum booklet, tagValueEnum bookletMaking)
{
    return booklet == VAL_BOOKLET_ON || fold == VAL_FINISHING_BI_FOLD_MULTI_PO ||
           FindRow(kBookletFinishings, bookletFinishing) || bookletMaking == VAL_BOOKLET_MAKING_ON;
}

tagValueEnum GetEffectiveOrientation(tagValueEnum orientation, tagValueEnum nUp, tagValueEnum booklet, int width,
                                     int height)
{
    return MediaUtilities::GetEffectiveOrientation(orientation, nUp, booklet, width, height);
}

bool DoesNupNeedInternalRotate90(tagValueEnum nUp, int width, int height)
{
    return MediaUtilities::DoesNupNeedInternalRotate90(nUp, width, height);
}

} // namespace JcptImportAndExport
