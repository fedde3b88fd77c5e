// DEVMODEs as an application passes them.
#pragma once

#include "spooler/DevMode.h"

#include <string_view>
#include <vector>

// The public part with its two sizes filled in, and the private part after it.
std::vector<BYTE> MakeDevmode(DEVMODEW settings, const std::vector<BYTE>& privatePart = {});

// The driver's private part, from the texts of the two carried parameters.
std::vector<BYTE> MakePrivatePart(std::wstring_view completeSettings, std::wstring_view publicSettings);

inline const DEVMODEW* AsDevmode(const std::vector<BYTE>& bytes)
{
    return reinterpret_cast<const DEVMODEW*>(bytes.data());
}
