/*
 * Builds the feature set of a queue's XML configuration from two property bags that the print
 * pipeline carries. The driver bag supplies the names of the installable options, and the queue
 * bag is then opened with those names.
 */
#include "featureaccess/NativeXmlConfigurationFilterUtilities.h"

#include "Device/NoravDriverPropertyBag.h"
#include "featureaccess/NativeComPrinterPropertyBagAccess.h"
#include "featureaccess/NativeComQueuePropertyBagAccess.h"
#include "pipeline/PipelineFilter.h"

NativeXmlConfigurationFeatureSet
NativeXmlConfigurationFilterUtilities::CreateNativeXmlConfigurationFeatureSetFromPipelineProperties(
    IPrintPipelinePropertyBag& pipelineProperties, const CXString& printerName)
{
    using BagAccess = NativeComPrinterPropertyBagAccess;
    const auto driverBag = BagAccess::CreateFromPipelineProperty(pipelineProperties, XPS_FP_DRIVER_PROPERTY_BAG);
    const auto queueBag = BagAccess::CreateFromPipelineProperty(pipelineProperties, XPS_FP_QUEUE_PROPERTY_BAG);
    if (!queueBag)
    {
        return {};
    }

    std::vector<CXString> installableOptions;
    // A missing driver bag is tolerated: the list stays empty and the queue is still read.
    if (driverBag)
    {
        const NoravDriverPropertyBag driver(*driverBag);
        driver.GetSimpleDcapParser()->GetSupportedInstallableOptionFeaturesFromDcap(installableOptions);
    }
    const NativeComQueuePropertyBagAccess queue(printerName, installableOptions, *queueBag);
    return NativeXmlConfigurationFeatureSet(queue);
}
