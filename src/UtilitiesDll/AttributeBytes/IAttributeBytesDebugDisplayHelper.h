// The base of the object with which a driver component describes attribute bytes in its own diagnostics.
// A view of the attribute bytes keeps a copy of the one that it was given.
#pragma once

#include "LowLevelFacilities/Export.h"

#include <memory>

class NV_UTILITIES_API IAttributeBytesDebugDisplayHelper
{
public:
    virtual ~IAttributeBytesDebugDisplayHelper() = default;

    virtual void Clone(std::unique_ptr<IAttributeBytesDebugDisplayHelper>* copy) const = 0;
};

// For components without such diagnostics.
class NV_UTILITIES_API NullAttributeBytesDebugDisplayHelper final : public IAttributeBytesDebugDisplayHelper
{
public:
    void Clone(std::unique_ptr<IAttributeBytesDebugDisplayHelper>* copy) const override
    {
        *copy = std::make_unique<NullAttributeBytesDebugDisplayHelper>();
    }
};
