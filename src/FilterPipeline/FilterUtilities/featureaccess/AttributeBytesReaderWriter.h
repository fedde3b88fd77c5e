// A source of attribute bytes whose list can be edited as well as read.
#pragma once

#include "AttributeBytes/AttributeBytesReader.h"
#include "LowLevelFacilities/DumpArgs.h"
#include "foundation/Export.h"

class NV_FILTER_UTILITIES_API AttributeBytesReaderWriter : public AttributeBytesReader
{
public:
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override = 0;
    virtual AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() = 0;
    virtual void Dump(DumpArgs args) const = 0;
};
