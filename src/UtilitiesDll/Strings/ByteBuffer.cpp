#include "Strings/ByteBuffer.h"

#include "Strings/WhiteSpace.h"
#include "kernel/Unicode.h"

#include <charconv>

ByteBuffer ByteBuffer::createByteBufferWithUtf8EncodedStringData(const CXString& text)
{
    return ByteBuffer(Platform::AsBytes(Platform::ToUtf8(text.View())));
}

ByteBuffer ByteBuffer::ConvertHexBinaryStringToByteBuffer(const CXString& digits, bool skipWhiteSpace)
{
    std::string text = Platform::ToUtf8(digits.View());
    std::erase_if(text, [&](char c) { return skipWhiteSpace && TrimWhiteSpace(std::string_view(&c, 1)).empty(); });

    ByteBuffer bytes(text.size() / 2);
    const char* pair = text.data();
    for (BYTE& byte : bytes)
    {
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2)
        {
            return {};
        }
        pair += 2;
    }
    return text.size() % 2 == 0 ? bytes : ByteBuffer();
}

CXString ByteBuffer::getAsCXStringFromUtf8Buffer() const
{
    return CXString(Platform::AsText(*this));
}

void ByteBuffer::append(std::span<const BYTE> bytes)
{
    insert(end(), bytes.begin(), bytes.end());
}

void ByteBuffer::appendAsUtf8(const CXString& text)
{
    append(createByteBufferWithUtf8EncodedStringData(text));
}
