// Gives one page of the pipeline the resources of another.
#pragma once

#include "foundation/Export.h"
#include "pipeline/XpsParts.h"

class NV_FILTER_UTILITIES_API CResourceCopier
{
public:
    CResourceCopier() = default;
    CResourceCopier(const CResourceCopier&) = default;
    CResourceCopier& operator=(const CResourceCopier&) = default;
    virtual ~CResourceCopier() = default;

    // Stops at the first failure; the resources set before it stay on the target.
    HRESULT CopyPageResources(const IFixedPage* source, IFixedPage* target);
};
