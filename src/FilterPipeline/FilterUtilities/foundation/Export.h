// Marks what nv-FilterUtilities exports.
#pragma once

#define NV_FILTER_UTILITIES_API __attribute__((visibility("default")))
