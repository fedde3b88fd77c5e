// Services that the library as a whole offers.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "Strings/CPString.h"

namespace UtilitiesLibraryHost
{

// Called inside `catch (...)`: reports the exception with the context text and answers the HRESULT that stands for it.
NV_UTILITIES_API HRESULT CatchPossibleComErrorExceptionAndAssertUnreachable(const CPString& context) noexcept;

} // namespace UtilitiesLibraryHost
