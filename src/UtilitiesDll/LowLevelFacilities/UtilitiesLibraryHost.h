// Services that the library as a whole offers.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "LowLevelFacilities/NrvPtr.h"
#include "Strings/CPString.h"

class NoravXmlParser;

namespace UtilitiesLibraryHost
{

// Called inside `catch (...)`: reports the exception with the context text and answers the HRESULT that stands for it.
NV_UTILITIES_API HRESULT CatchPossibleComErrorExceptionAndAssertUnreachable(const CPString& context) noexcept;

// A new MicrosoftXmlParser; see Xml/NoravXmlParser.h.
NV_UTILITIES_API NrvUniquePtr<NoravXmlParser> CreateMicrosoftXmlParser(const CXString& documentName, bool validate);

} // namespace UtilitiesLibraryHost
