// The entries of one namespace in their serialised form (docs/attribute-bytes.md). It always holds a sound list.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "kernel/Types.h"

#include <span>
#include <vector>

class AttributeBytesIndexedList;

class NV_UTILITIES_API AttributeBytesRawList
{
public:
    AttributeBytesRawList() = default;

    // Throws CPException when the bytes are damaged.
    explicit AttributeBytesRawList(std::span<const BYTE> bytes);

    // Replaces all entries. Throws CPException for a list that could not be read back.
    void ImportFromIndexedList(const AttributeBytesIndexedList& list);

    std::span<const BYTE> GetBytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};
