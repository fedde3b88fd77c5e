// A vector of bytes that also knows its text forms.
#pragma once

#include "Strings/CXString.h"

#include <span>
#include <vector>

class NV_UTILITIES_API ByteBuffer : public std::vector<BYTE>
{
public:
    using vector::vector;
    ByteBuffer(std::vector<BYTE> bytes) noexcept : vector(std::move(bytes)) {}
    explicit ByteBuffer(std::span<const BYTE> bytes) : vector(bytes.begin(), bytes.end()) {}

    static ByteBuffer createByteBufferWithUtf8EncodedStringData(const CXString& text);

    // Two digits a byte, in either case. Anything else gives an empty buffer; white space may be skipped.
    static ByteBuffer ConvertHexBinaryStringToByteBuffer(const CXString& digits, bool skipWhiteSpace);

    // The length in bytes.
    DWORD getDword() const noexcept { return DWORD(size()); }
    CXString getAsCXStringFromUtf8Buffer() const;

    void append(std::span<const BYTE> bytes);
    void appendAsUtf8(const CXString& text);
};
