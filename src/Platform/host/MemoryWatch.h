// Tells whether memory has run out on the calling thread since the watch was made, whatever became of the failure.
//
// The library takes a setting that it cannot read for one that is not there, and its formatter puts a report in place
// of a text. That is right for a damaged document. After a failed allocation it would print a locked job without its
// passcode, so a host asks its watch before it keeps any output, as the pipeline does.
//
// A watch sees operator new, libxml2, and the streams that are held in memory. The first one installs a new-handler,
// which stays, and which calls the one that was there before.
#pragma once

#include "kernel/Types.h"

#include <cstddef>

namespace PlatformHost
{

class NV_PLATFORM_API MemoryWatch
{
public:
    MemoryWatch();

    bool HasRunOut() const;

private:
    std::size_t m_earlierShortages;
};

} // namespace PlatformHost
