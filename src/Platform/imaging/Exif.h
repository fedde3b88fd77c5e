// The resolution in the Exif segment of a JPEG file, which is the only place where cameras name one.
// Internal to the platform.
#pragma once

#include "imaging/Codec.h"

namespace Platform::Imaging
{

// Sets the frame's resolution if the segment is Exif and names one. A damaged segment names none.
void ApplyExifResolution(File segment, Frame& frame);

} // namespace Platform::Imaging
