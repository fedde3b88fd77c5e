#include "LowLevelFacilities/DebugUtilities.h"

#include "kernel/Debug.h"

void DebugUtilities::reportErrorForLowLevelUtilities(const std::string& message, const std::string& caption) noexcept
{
    try
    {
        OutputDebugStringA((caption + ": " + message + "\n").c_str());
    }
    catch (const std::bad_alloc&)
    {
        OutputDebugStringA(message.c_str());
    }
}
