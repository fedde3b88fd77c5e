// Bridges the data model's finishing features, each of which says one thing, and the finishing values of a CPSS job
// ticket, each of which also says where on the sheet the finishing goes. The functions are pure and cannot fail.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "foundation/Export.h"

#include <cstdint>
#include <vector>

class Dimension;

namespace JcptImportAndExport
{

// The edge by which a size of media can be fed limits the edges that a finisher can reach.
enum FeedEdgeRestrictionEnum : std::int32_t
{
    // Narrower than A4, and no longer.
    FEED_EDGE_SMALL_MEDIA = 1,
    // Longer than A4.
    FEED_EDGE_LARGE_MEDIA = 2,
    FEED_EDGE_UNRESTRICTED = 3,
};

// Staple, punch position and count, fold, bind, booklet, extra and coil, in that order; VAL_CPSS_FINISHING_NONE alone
// when there is none. A staple that cannot be placed stays in the list as VAL_UNSPECIFIED.
//
// With `stapleIsFromSubFeature` the staple value is a position, without it a count. The two half-sheet values are read
// only with `refineHalfSheetFold`.
NV_FILTER_UTILITIES_API std::vector<DataModelIds::tagValueEnum>
CalculateCpssFinishingsValuesFromDriverFeaturesAndDocSettings(
    DataModelIds::tagValueEnum staple, bool stapleIsFromSubFeature, DataModelIds::tagValueEnum punch,
    DataModelIds::tagValueEnum punchPosition, DataModelIds::tagValueEnum fold, DataModelIds::tagValueEnum bind,
    DataModelIds::tagValueEnum bookletFinishing, DataModelIds::tagValueEnum coilPunch, const Dimension& outputWidth,
    const Dimension& outputHeight, DataModelIds::tagValueEnum orientation, DataModelIds::tagValueEnum bindingEdge,
    DataModelIds::tagValueEnum sides, bool refineHalfSheetFold, DataModelIds::tagValueEnum halfSheetOrientation,
    DataModelIds::tagValueEnum halfSheetDirection, bool addExtraFinishing);

// The CPSS value for a staple count, and for a staple position; VAL_UNSPECIFIED when there is none.
NV_FILTER_UTILITIES_API DataModelIds::tagValueEnum DetermineStaplePosition(DataModelIds::tagValueEnum staple,
                                                                           FeedEdgeRestrictionEnum restriction,
                                                                           DataModelIds::tagValueEnum orientation,
                                                                           DataModelIds::tagValueEnum bindingEdge,
                                                                           DataModelIds::tagValueEnum sides);
NV_FILTER_UTILITIES_API DataModelIds::tagValueEnum LookupStaplePosition(DataModelIds::tagValueEnum position,
                                                                        DataModelIds::tagValueEnum orientation);

// The CPSS value for the edge on which a count of holes goes.
NV_FILTER_UTILITIES_API DataModelIds::tagValueEnum DetermineHolePunchLocation(DataModelIds::tagValueEnum punch,
                                                                              FeedEdgeRestrictionEnum restriction,
                                                                              DataModelIds::tagValueEnum orientation,
                                                                              DataModelIds::tagValueEnum bindingEdge,
                                                                              DataModelIds::tagValueEnum sides);

// Sets at most one of the four features from a value of FEAT_MS_JOB_HOLE_PUNCH, as far as the device can express it,
// and the others to VAL_UNSPECIFIED.
NV_FILTER_UTILITIES_API void DetermineDataModelHolePunchValuesFromPrintTicketValue(
    DataModelIds::tagValueEnum printTicketPunch, bool holePunchOnOffOnly, bool holePunchCountsOnlyInGenericFeature,
    bool holePunchCountFeaturesSupported, bool twoHolePunchAvailable, bool threeHolePunchAvailable,
    bool fourHolePunchAvailable, bool twoHolePunchFeatureSupported, bool threeHolePunchFeatureSupported,
    bool fourHolePunchFeatureSupported, DataModelIds::tagValueEnum& holePunch, DataModelIds::tagValueEnum& twoHolePunch,
    DataModelIds::tagValueEnum& threeHolePunch, DataModelIds::tagValueEnum& fourHolePunch);

// True for every kind of booklet, whose one cover sheet wraps both the front and the back.
NV_FILTER_UTILITIES_API bool BackCoverShouldBeSuppressedDueToFinishingAndLayout(
    DataModelIds::tagValueEnum fold, DataModelIds::tagValueEnum bookletFinishing, DataModelIds::tagValueEnum booklet,
    DataModelIds::tagValueEnum bookletMaking);

// The same as the operations of MediaUtilities.
NV_FILTER_UTILITIES_API DataModelIds::tagValueEnum GetEffectiveOrientation(DataModelIds::tagValueEnum orientation,
                                                                           DataModelIds::tagValueEnum nUp,
                                                                           DataModelIds::tagValueEnum booklet,
                                                                           int width, int height);
NV_FILTER_UTILITIES_API bool DoesNupNeedInternalRotate90(DataModelIds::tagValueEnum nUp, int width, int height);

} // namespace JcptImportAndExport
