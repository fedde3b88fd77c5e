// The PostScript by which Quillon and Brastow devices staple, punch, make booklets and fold.
#pragma once

#include "pdl/JobSettings.h"

namespace Pdl
{

// A staple block and a punch block, which switch these off unless the job asks for them, then any booklet and fold.
CXString FinishingBlocks(const JobSettings& job);

} // namespace Pdl
