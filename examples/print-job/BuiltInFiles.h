// The job and the printer that are built into the program, from examples/print-job/job and examples/printer.
#pragma once

#include <string>
#include <string_view>

std::string_view BuiltInJob();
std::string BuiltInPrinterFile(const std::string& name);
