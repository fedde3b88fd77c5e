// The machine's settings for this library.
#pragma once

#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API FilterUtilitiesLibraryHost
{
public:
    // Whether a caller should show the errors in a queue's XML configuration: the registry's "ShowParseErrors".
    // When the driver's configuration key cannot be opened, a message box says so and the answer is false.
    static bool ShouldNativeXmlConfigurationFeatureSetPopMessageBoxOnException();
};
