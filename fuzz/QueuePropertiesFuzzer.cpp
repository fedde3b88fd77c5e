// The input goes into a queue bag as each of its documents in turn, and through every reader.
// As device settings and as an installable option it must also read back.

#include "LowLevelFacilities/CPException.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "featureaccess/PrintTimeUiHelper.h"
#include "support/DebugOutputCapture.h"
#include "support/QueueBag.h"

#include <cstdlib>

using namespace DataModelIds;

namespace
{

// Puts the input into a queue's property bag and checks the code that reads and writes it. One
// pass only reads: the input serves first as the whole property text, then inside a text that
// QueueProperties builds, and an unknown key merely ends that pass. The other pass stores device
// settings and an installable option and aborts if they do not come back as expected. It runs once
// with the input as the bag and once with the input as the settings.
void ReadEverything(const std::string& properties)
try
{
    QueueBag queue(properties);
    queue.Set(L"Config:InstallableJobAccountingSystemActual", L"Network");
    CXString mode;
    CXString address;
    queue.queue.GetRawIpOrHostName(address);
    PrintTimeUiHelper::GetPrintTimeAccountingPromptOption(queue.bag);
    PrintTimeUiHelper::GetBidiSettingsFromQueueSettings(queue.bag, mode, address);

    const NativeXmlConfigurationFeatureSet configuration(queue.queue);
    tagValueEnum imposed{};
    configuration.GetNewJobTypeValueByEnforcingXmlConfig({VAL_JOB_TYPE_HOLD}, VAL_JOB_TYPE_NORMAL_PRINT, imposed);
    for (unsigned position = 0; position < configuration.NumberOfFeatures(); ++position)
    {
        configuration.GetFeature(position).GetDebugDisplayString();
    }
}
catch (const CPExceptionUnknownKeyRequest&)
{
    // A misspelt setting.
}

void WriteAndReadBack(const std::string& properties, const CPString& settings)
{
    QueueBag queue(properties, {L"option"});
    // Kept to tell whether the setter changed the property. If it did not, there is nothing to
    // compare and the read-back is skipped.
    const CXString before = queue.Get(L"NoravQueueProperties");
    queue.queue.SetNoravDeviceSettings(settings);

    CPString readBack;
    queue.queue.GetNoravDeviceSettings(readBack);
    CXString expected = settings.toCXString();
    // XML parsers turn line ends into line feeds, so the expected text must have them too. The
    // pair goes first: replacing single carriage returns before it would make two line feeds of
    // each pair.
    expected.Replace(L"\r\n", L"\n");
    expected.Replace(L"\r", L"\n");
    if (queue.Get(L"NoravQueueProperties") != before && readBack.toCXString() != expected)
    {
        std::abort();
    }

    IQueuePropertyBagAccess::InstallableOptions options;
    queue.queue.SetInstallableOptions({{L"option", expected}});
    // An option must be reported exactly when its text is not empty. Equality of the two values
    // means that an empty one was reported or a filled one was lost.
    if (queue.queue.GetInstallableOptions(options) == expected.IsEmpty())
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const DebugOutputCapture reports;

    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadEverything(input);
    ReadEverything(QueueProperties(input, input));
    WriteAndReadBack(input, "<settings/>");
    WriteAndReadBack("<Queue/>", input);
    return 0;
}
