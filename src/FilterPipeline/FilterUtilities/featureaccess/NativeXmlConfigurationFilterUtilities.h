// Reaches a queue's XML configuration from inside the filter pipeline.
#pragma once

#include "Strings/CXString.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"

struct IPrintPipelinePropertyBag;

class NV_FILTER_UTILITIES_API NativeXmlConfigurationFilterUtilities
{
public:
    // Reads the pipeline's "DriverPropertyBag" and "QueuePropertyBag". Without a queue bag the set is empty.
    static NativeXmlConfigurationFeatureSet
    CreateNativeXmlConfigurationFeatureSetFromPipelineProperties(IPrintPipelinePropertyBag& pipelineProperties,
                                                                 const CXString& printerName);
};
