// Any bytes as a DEVMODE. What the provider accepts must give a ticket whose carried settings can be asked for.

#include "LowLevelFacilities/CPException.h"
#include "featureaccess/V4DevmodeReader.h"
#include "support/Devmodes.h"
#include "support/ExamplePrinter.h"
#include "support/Streams.h"
#include "tickets/PrintTicketProvider.h"

#include <cstdlib>

namespace
{

bool IsAccepted(const std::wstring& printerName, const std::vector<BYTE>& devmode)
{
    static const HPTPROVIDER provider = [&] {
        HPTPROVIDER opened = nullptr;
        PTOpenProvider(printerName.c_str(), 1, &opened);
        return opened;
    }();
    return SUCCEEDED(
        PTConvertDevModeToPrintTicket(provider, ULONG(devmode.size()), AsDevmode(devmode), kPTJobScope, MakeStream()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PlatformHost::ScopedPrinter printer(ExamplePrinter());

    // The reader takes the sizes in the header on trust, so it is given only what has passed the provider.
    const std::vector<BYTE> devmode(data, data + size);
    if (!IsAccepted(printer.Name(), devmode))
    {
        return 0;
    }
    const V4DevmodeReader reader(printer.Name(), AsDevmode(devmode), NullAttributeBytesDebugDisplayHelper());
    if (!reader.IsInitialized())
    {
        std::abort();
    }
    try
    {
        reader.GetConstPtrToAttributeBytesReaderWriter()->GetAttributeBytesIndexedListRef();
    }
    catch (const CPException&)
    {
        // A damaged blob is the caller's to hear of.
    }
    return 0;
}
