// Collects the documents from which a component took its settings, for instance to put them into a problem report.
#pragma once

#include "Strings/CPString.h"

class NV_UTILITIES_API SourceDataIntegratorInterfaces
{
public:
    virtual ~SourceDataIntegratorInterfaces() = default;

    virtual void AddSourceDocument(const CPString& name, const CPString& text) = 0;
};
