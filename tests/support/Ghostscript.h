// Runs PostScript as a device would, after a prolog that defines the devices' own procedures.
#pragma once

#include "support/Files.h"

// A feature block that fails prints "feature failed". The tray asked for last is left in `tray`.
CommandResult RunPostScript(const std::string& program);
