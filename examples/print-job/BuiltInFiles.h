// The job and the printer that are built into the program, from examples/print-job/job and examples/printer.
#pragma once

#include "host/Spooler.h"

#include <string>
#include <string_view>

std::string_view BuiltInJob();

// The printer as a device of the family, with product PDL data that such a device understands.
PlatformHost::PrinterDefinition BuiltInPrinter(const std::string& family);
