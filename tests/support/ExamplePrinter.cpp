/*
 * Loads the definition anew at each call, so a caller may change its own.
 */
#include "support/ExamplePrinter.h"

PlatformHost::PrinterDefinition ExamplePrinter()
{
    return PlatformHost::PrinterDefinition::FromFolder(NV_EXAMPLE_PRINTER_FOLDER);
}
