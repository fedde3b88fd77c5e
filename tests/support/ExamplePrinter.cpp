#include "support/ExamplePrinter.h"

#include "support/Files.h"

PlatformHost::PrinterDefinition ExamplePrinter()
{
    return PlatformHost::PrinterDefinition::FromFiles([](const std::string& name) {
        const std::filesystem::path file = std::filesystem::path(NV_EXAMPLE_PRINTER_FOLDER) / name;
        return exists(file) ? ReadFile(file) : std::string();
    });
}
