// The printer of examples/printer, to be installed as it is or after changes:
//
//     const PlatformHost::ScopedPrinter printer(ExamplePrinter());
#pragma once

#include "host/Spooler.h"

PlatformHost::PrinterDefinition ExamplePrinter();
