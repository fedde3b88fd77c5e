#include "AttributeBytes/AttributeBytesRawList.h"

#include "AttributeBytes/BlobCoding.h"

AttributeBytesRawList::AttributeBytesRawList(std::span<const BYTE> bytes) : m_bytes(bytes.begin(), bytes.end())
{
    // Only for its checks.
    BlobCoding::DecodeList(m_bytes);
}

void AttributeBytesRawList::ImportFromIndexedList(const AttributeBytesIndexedList& list)
{
    *this = AttributeBytesRawList(BlobCoding::EncodeList(list));
}
