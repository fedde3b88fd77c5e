#include "printschema/PrintSchemaRecords.h"

namespace PrintSchema
{

Gdiplus::SizeF PageMediaSize::PageMediaSizeData::GetPageSizeInXpsUnits() const
{
    constexpr float kMicrometresPerXpsUnit = 264.58F;
    return {static_cast<float>(width) / kMicrometresPerXpsUnit, static_cast<float>(height) / kMicrometresPerXpsUnit};
}

Gdiplus::SizeF OutputPaperSize::OutputPaperSizeData::GetPageSizeInXpsUnits() const
{
    return PageMediaSize::PageMediaSizeData{width, height}.GetPageSizeInXpsUnits();
}

} // namespace PrintSchema
