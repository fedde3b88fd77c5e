// The numbers, blocks and lists that a settings blob is made of (docs/attribute-bytes.md). Internal to the library.
// Every value has exactly one encoding, and reading anything else throws CPExceptionInvalidArgument.
#pragma once

#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "Strings/ByteBuffer.h"

#include <cstdint>
#include <span>

namespace BlobCoding
{

void Require(bool condition, const char* damage);

// Takes its values off the front of bytes that must outlive it.
class Reader
{
public:
    explicit Reader(std::span<const BYTE> bytes) : m_rest(bytes) {}

    bool AtEnd() const { return m_rest.empty(); }

    std::span<const BYTE> ReadBytes(size_t count);
    BYTE ReadByte();
    std::uint32_t ReadNumber();
    std::span<const BYTE> ReadBlock();

private:
    std::span<const BYTE> m_rest;
};

void WriteNumber(ByteBuffer& blob, std::uint32_t number);
void WriteBlock(ByteBuffer& blob, std::span<const BYTE> content);

AttributeBytesIndexedList DecodeList(std::span<const BYTE> bytes);
ByteBuffer EncodeList(const AttributeBytesIndexedList& list);

} // namespace BlobCoding
