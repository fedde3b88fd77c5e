// The plain records in which the filter side delivers the settings of a feature.
// Lengths are micrometres unless a field says otherwise; an index is one into the named list of PrintSchemaKeywords.h.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "imaging/GdiplusTypes.h"
#include "printschema/PrintSchemaKeywords.h"

namespace PrintSchema
{

namespace PageMediaSize
{
inline constexpr int kLetterWidth = 215900;
inline constexpr int kLetterHeight = 279400;
inline constexpr int kA4Width = 210000;
inline constexpr int kA4Height = 297000;

struct NV_FILTER_UTILITIES_API PageMediaSizeData
{
    // The size in units of 1/96 inch, taking 264.58 micrometres for a unit.
    Gdiplus::SizeF GetPageSizeInXpsUnits() const;

    int width = kLetterWidth;
    int height = kLetterHeight;
};
} // namespace PageMediaSize

namespace OutputPaperSize
{
struct NV_FILTER_UTILITIES_API OutputPaperSizeData
{
    Gdiplus::SizeF GetPageSizeInXpsUnits() const;

    int width = PageMediaSize::kLetterWidth;
    int height = PageMediaSize::kLetterHeight;
    bool fitToNewSize = false; // false: this is the page media size
};
} // namespace OutputPaperSize

namespace PageImageableSize
{
struct NV_FILTER_UTILITIES_API PageImageableData
{
    int imageableSizeWidth = 0;
    int imageableSizeHeight = 0;
    int originWidth = 0;
    int originHeight = 0;
    int extentWidth = 0;
    int extentHeight = 0;
};
} // namespace PageImageableSize

namespace NUp
{
struct NV_FILTER_UTILITIES_API NUpData
{
    int feature = JobNUpAllDocumentsContiguously; // index into NUP_FEATURES
    int pagesPerSheet = 1;
    int presentationDirection = PresentationDirection::RightBottom; // index into NUP_DIRECTION_OPTIONS
    DataModelIds::tagValueEnum outlines = DataModelIds::VAL_OUTLINES_OFF;
    DataModelIds::tagValueEnum margins = DataModelIds::VAL_MARGINS_STANDARD;
};
} // namespace NUp

namespace PageScaling
{
struct NV_FILTER_UTILITIES_API PageScalingData
{
    int scaleOption = None; // index into SCALE_OPTIONS
    int offsetWidth = 0;
    int offsetHeight = 0;
    int scaleWidthPercent = 100;
    int scaleHeightPercent = 100;
    int offsetAlignment = OffsetAlignment::Center; // index into SCALE_OFFSET_OPTIONS
    bool fitToNewSize = false;
    DataModelIds::tagValueEnum fitToNewSizeValue = DataModelIds::VAL_FIT_TO_NEW_SIZE_OFF;
    DataModelIds::tagValueEnum scalingTarget = DataModelIds::VAL_PAGE_SCALING_TARGET_DEFAULT;
};
} // namespace PageScaling

namespace Binding
{
struct NV_FILTER_UTILITIES_API BindingData
{
    int feature = JobBindAllDocuments; // index into BIND_FEATURES
    int option = None;                 // index into BIND_OPTIONS
    int gutter = 0;                    // 1/96 inch
    double creep = 0.0;                // 1/96 inch
};
} // namespace Binding

} // namespace PrintSchema
