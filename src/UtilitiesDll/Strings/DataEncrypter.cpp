#include "Strings/DataEncrypter.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr int kRotation = 3;
constexpr int kLetterCount = 16;

// What is added to the byte at an index. It depends on the bytes before, so that equal digits do not look alike.
BYTE Offset(BYTE previous, size_t index)
{
    return BYTE(previous + index + 1);
}

bool IsLetter(wchar_t character)
{
    return character >= L'A' && character < L'A' + kLetterCount;
}

} // namespace

ByteBuffer DataEncrypter::EncryptStringWithNoravSimple1(const CXString& text, int /*debugMode*/)
{
    const ByteBuffer plain = ByteBuffer::createByteBufferWithUtf8EncodedStringData(text);

    ByteBuffer letters;
    BYTE scrambled = 0;
    for (size_t index = 0; index < plain.size(); ++index)
    {
        scrambled = BYTE(std::rotl(plain[index], kRotation) + Offset(scrambled, index));
        letters.push_back(BYTE('A' + scrambled / kLetterCount));
        letters.push_back(BYTE('A' + scrambled % kLetterCount));
    }
    return letters;
}

ByteBuffer DataEncrypter::DecryptStringWithNoravSimple1(const CXString& scrambled, int /*debugMode*/)
{
    const std::wstring_view letters = scrambled.View();
    if (letters.size() % 2 != 0 || !std::ranges::all_of(letters, IsLetter))
    {
        return {};
    }

    ByteBuffer plain;
    BYTE previous = 0;
    for (size_t index = 0; index < letters.size() / 2; ++index)
    {
        const BYTE current = BYTE((letters[2 * index] - L'A') * kLetterCount + (letters[2 * index + 1] - L'A'));
        plain.push_back(std::rotr(BYTE(current - Offset(previous, index)), kRotation));
        previous = current;
    }
    return plain;
}
