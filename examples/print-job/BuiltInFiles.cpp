/*
 * Holds the sample job and the printer's XML files in the executable's read-only data and hands
 * them out from there, so neither is looked up on disk at run time. The macro makes a pair of
 * symbols and a view between them for each file. One function returns the job's view as it is, the
 * other sorts the rest by file name into a printer definition.
 */
#include "print-job/BuiltInFiles.h"

#include <map>

// Has the assembler put a file's bytes into the program, as the std::string_view `name`.
#define EMBED_FILE(name, path)                                                                                         \
    asm(".pushsection .rodata\n" #name "Begin: .incbin \"" path "\"\n" #name "End: .popsection");                      \
    extern "C" [[gnu::visibility("hidden")]] const char name##Begin[], name##End[];                                    \
    const std::string_view name(name##Begin, name##End)

EMBED_FILE(kJob, JOB_FILE);
// PRINTER_FOLDER is joined to the name as adjacent literals, so it has to end in a slash.
EMBED_FILE(kPrintCapabilities, PRINTER_FOLDER "PrintCapabilities.xml");
EMBED_FILE(kDefaultPrintTicket, PRINTER_FOLDER "DefaultPrintTicket.xml");
EMBED_FILE(kDeviceCapabilities, PRINTER_FOLDER "DeviceCapabilities.xml");
EMBED_FILE(kProductPdlData, PRINTER_FOLDER "ProductPdlData.xml");
EMBED_FILE(kQueueProperties, PRINTER_FOLDER "QueueProperties.xml");
EMBED_FILE(kTessalyPdlData, TESSALY_FILE);

std::string_view BuiltInJob()
{
    return kJob;
}

PlatformHost::PrinterDefinition BuiltInPrinter(const std::string& family)
{
    // Only the product PDL data depends on the family: any name but tessaly gets the general file.
    // A file name that is not a key makes at() throw std::out_of_range.
    const std::map<std::string, std::string_view> files = {
        {"PrintCapabilities.xml", kPrintCapabilities},
        {"DefaultPrintTicket.xml", kDefaultPrintTicket},
        {"DeviceCapabilities.xml", kDeviceCapabilities},
        {"ProductPdlData.xml", family == "tessaly" ? kTessalyPdlData : kProductPdlData},
        {"QueueProperties.xml", kQueueProperties},
    };
    return PlatformHost::PrinterDefinition::FromFiles(
        [&files](const std::string& name) { return std::string(files.at(name)); });
}
