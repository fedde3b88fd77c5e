// Emits every name, whether the library uses it or not, so that all of them are exported.
#define NV_SCHEMA_EMISSION [[gnu::used]]

#include "printschema/PrintSchemaKeywords.h"
