// The COM objects through which filters see parts.
#pragma once

#include "pipeline/Part.h"
#include "pipeline/XpsParts.h"

namespace Platform
{

// An object with the interface of the part's kind.
CComPtr<IUnknown> ObjectFor(std::shared_ptr<Part> part);

// Throws E_POINTER for null, and E_INVALIDARG for an object that the pipeline did not make.
std::shared_ptr<Part> PartOf(IUnknown* object);

// The kind of part that has this interface. Throws E_NOINTERFACE when a filter cannot make such a part.
PartKind KindWithInterface(REFIID iid);

// Empties the part, and gives the stream that fills it.
CComPtr<IPrintWriteStream> OpenForWriting(const std::shared_ptr<Part>& part);

} // namespace Platform
