// Between bytes in a std::string and an IStream.
#pragma once

#include "com/CComPtr.h"
#include "com/Stream.h"

#include <string>
#include <string_view>

CComPtr<IStream> MakeStream(std::string_view bytes = {});

// All of the stream, from its start.
std::string ReadStream(IStream* stream);
