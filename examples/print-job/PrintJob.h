// The host's side of a print job: it installs the printer, spools the job and runs the pipeline.
#pragma once

#include "print-job/Options.h"

#include <iosfwd>

// Writes the two outputs and then a summary. Throws FileError, and leaves no output then.
void RunPrintJob(const Options& options, std::ostream& summary);
