// A device-capabilities document is refused, or else answers every query and supports each option that it lists.

#include "Device/SimpleDcapParser.h"
#include "LowLevelFacilities/CPException.h"
#include "com/Activation.h"

#include <cstdlib>

// The try block is the whole function body, so a refusal thrown by the parser's constructor also
// reaches the handler.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
try
{
    [[maybe_unused]] static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    // The length is passed along, so a null byte in the input does not cut the document short.
    const SimpleDcapParser device(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<CXString> options;
    device.GetSupportedInstallableOptionFeaturesFromDcap(options);
    for (const CXString& option : options)
    {
        // The parser listed this option itself, so denying it is a contradiction. abort is no
        // exception, and the handler below cannot swallow it.
        if (!device.IsCpssFeatureSupported(option))
        {
            std::abort();
        }
    }

    std::vector<CXString> members;
    device.GetSupportedFeatureOrValuesFromDcap(L"media-col", members, true);
    for (const CXString& member : members)
    {
        // The answers are ignored; a member without a default is fine.
        bool found = false;
        device.GetFactoryDefaultValueAsInteger(member, found, true);
        device.IsCpssFeatureSupported(L"media-col", member, member);
    }
    return 0;
}
catch (const CPComException&)
{
    return 0;
}
