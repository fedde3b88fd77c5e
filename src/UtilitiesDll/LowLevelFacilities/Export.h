// Marks what nv-Utilities exports.
#pragma once

#define NV_UTILITIES_API __attribute__((visibility("default")))
