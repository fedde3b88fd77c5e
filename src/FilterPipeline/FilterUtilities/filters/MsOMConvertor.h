// Bridges from the pipeline's parts and streams to what the XML DOM and the XPS object model read.
// The functions keep no state, and throw every failure as a CPComException.
#pragma once

#include "com/CComPtr.h"
#include "com/Stream.h"
#include "foundation/Export.h"
#include "pipeline/XpsParts.h"

// Both answer a copy of the whole content, in memory and positioned at its start.
NV_FILTER_UTILITIES_API CComPtr<IStream> GetIStreamFromPart(const CComPtr<IPartBase>& part);
NV_FILTER_UTILITIES_API CComPtr<IStream> CreateIStreamFromIPrintReadStream(const CComPtr<IPrintReadStream>& source);
