/*
 * Checks the wide and UTF-8 string classes, Base64, hex digits and the splitting helpers, mostly
 * through tables of inputs and expected results. The emphasis is on the edges: positions outside
 * the text, malformed characters, and buffers one element too small. Unusable input shows up as an
 * empty or false result or as replaced characters.
 */
#include "Strings/CPString.h"
#include "Strings/NoravUtilities.h"
#include "kernel/Unicode.h"

#include <climits>
#include <gtest/gtest.h>

using namespace NoravUtilities;

TEST(CXString, PositionsOutsideTheTextAreBroughtInside)
{
    const CXString text = L"nk:Name";
    EXPECT_EQ(text.Find(L':'), 2);
    EXPECT_EQ(text.Find(L"nk", 1), -1);
    EXPECT_EQ(text.Left(-1), L"");
    EXPECT_EQ(text.Mid(3, 99), L"Name");
    EXPECT_EQ(text.Mid(99), L"");
    EXPECT_EQ(text.Right(99), text);
    // Stops at whichever of the given characters comes first, here the colon.
    EXPECT_EQ(text.SpanExcluding(L"N:"), L"nk");
    // Length counts UTF-16 units, and this character takes two.
    EXPECT_EQ(CXString(L"\U0001F600").GetLength(), 2);
}

TEST(CXString, EditsMayUseTheTextItself)
{
    CXString text = L"a-a";
    // The replacement has to be read as it was before the edit: each a of "a-a" becomes "a-a",
    // which gives "a-a-a-a".
    EXPECT_EQ(text.Replace(L"a", text), 2);
    text.Format(L"%s=%d", text, 3);
    EXPECT_EQ(text, L"a-a-a-a=3");
    // An empty search text matches nothing, rather than everywhere.
    EXPECT_EQ(text.Replace(L"", L"x"), 0);
}

TEST(CXString, ReadsNegativesThatWereStoredUnsigned)
{
    // Values from 2147483648 to 4294967295 wrap around by 2 to the power of 32, so the largest
    // becomes -1. One more no longer fits in 32 bits and is held at INT_MAX.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"4294967295", -1},      {L"2147483648", INT_MIN}, {L"2147483647", INT_MAX},
        {L"4294967296", INT_MAX}, {L" -12 ", -12},          {L"x1", 0},
    };
    for (const auto& [text, value] : cases)
    {
        EXPECT_EQ(CXString(text).GetAsInt(), value) << CXString(text);
    }
}

TEST(CPString, HoldsOnlyWellFormedText)
{
    // The literal is split because the A would otherwise be read as another digit of the hex
    // escape.
    const CPString text("\xC3\x89"
                        "A\xFF");
    EXPECT_EQ(text.View(), "\xC3\x89"
                           "A\xEF\xBF\xBD");
    // Counts characters, not bytes: there are three, held in 2 + 1 + 3 = 6 bytes.
    EXPECT_EQ(text.length(), 3U);
    EXPECT_EQ(text.toLowerAscii().View(), "\xC3\x89"
                                          "a\xEF\xBF\xBD");
}

TEST(CPString, RemembersThatItReplacedMalformedText)
{
    // A replacement character that was already in the input does not count, nor does a proper
    // surrogate pair. A lone surrogate does, and the mark survives both joining and trimming.
    const std::pair<CPString, bool> cases[] = {
        {CPString("A\xEF\xBF\xBD \xF0\x9F\x96\xA8"), false},
        {CPString(L"A\xFFFD \xD83D\xDDA8"), false},
        {CPString("\xFF\xFE"), true},
        {CPString("\xED\xA0\x80"), true}, // a surrogate, written as UTF-8
        {CPString("\xC0\xAF"), true},     // an overlong form
        {CPString(L"A\xD800"), true},
        {CPString(L"\xDC00 A"), true},
        {CPString("a ") + CPString("\xFF"), true},
        {CPString(" \xFF ").trimmed(), true},
    };
    for (const auto& [text, hasReplaced] : cases)
    {
        EXPECT_EQ(text.hasReplacedMalformedText(), hasReplaced) << text;
    }
}

TEST(Base64, GivesTheVectorsOfRfc4648)
{
    const std::pair<std::string_view, const wchar_t*> cases[] = {
        {"", L""}, {"f", L"Zg=="}, {"fo", L"Zm8="}, {"foo", L"Zm9v"}, {"foobar", L"Zm9vYmFy"}, {"\xFB\xFF", L"+/8="},
    };
    for (const auto& [bytes, text] : cases)
    {
        EXPECT_EQ(ToBase64(Platform::AsBytes(bytes)), text);
        EXPECT_EQ(FromBase64(text), ByteBuffer(Platform::AsBytes(bytes)));
    }
    // Encodes the UTF-16 bytes, low byte first: 41 00 AC 20.
    EXPECT_EQ(CXString(L"A\u20AC").Base64EncodeUnicodeString(), L"QQCsIA==");
    EXPECT_EQ(CXString(L"QQCs\r\n IA==").Base64DecodeAsUnicodeString(), L"A\u20AC");
}

TEST(Base64, RefusesOtherTextAndTooLittleRoom)
{
    // U+0176 has the low byte 76, the letter v, so a decoder that cut characters down to bytes
    // would accept the last text as "Zm9v".
    for (const wchar_t* text : {L"Zm9v!", L"Z", L"Zg==Zg==", L"Zg=", L"=", L"Zm9\u0176"})
    {
        EXPECT_FALSE(FromBase64(text)) << CXString(text);
    }
    BYTE bytes[58] = {};
    // One byte too few, since "Zm9v" decodes to three.
    int room = 2;
    EXPECT_FALSE(Base64Decode(L"Zm9v", 4, bytes, &room));

    wchar_t lines[82];
    // 58 bytes make 80 characters, and the line break after the 76th adds two, so 82 are needed.
    // The room is assigned anew for each call because it is passed by address.
    EXPECT_FALSE(Base64Encode(bytes, 58, lines, &(room = 81), 0));
    ASSERT_TRUE(Base64Encode(bytes, 58, lines, &(room = 82), 0));
    EXPECT_EQ(CXString(lines, room).Mid(74), L"AA\r\nAA==");
}

TEST(ByteBuffer, ReadsWholePairsOfHexDigitsOnly)
{
    EXPECT_EQ(ByteBuffer::ConvertHexBinaryStringToByteBuffer(L"0a Ff", true), (ByteBuffer{0x0A, 0xFF}));
    // In turn: a space without leave, an odd digit, a letter beyond F, and a sign.
    for (const wchar_t* digits : {L"0a Ff", L"0aF", L"0g", L"-1"})
    {
        EXPECT_TRUE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(digits, false).empty());
    }
}

TEST(Splitting, CutsListsAndPaths)
{
    using Pieces = std::vector<CXString>;
    // Tokenize drops empty pieces but keeps spaces. The function below does either, depending on
    // its flags.
    EXPECT_EQ(CXString(L"=a==b ").Tokenize(L"="), (Pieces{L"a", L"b "}));
    EXPECT_EQ(parseCharacterSeparatedStrings(L" a, ,b,", L',', true, true), (Pieces{L"a", L"b"}));
    EXPECT_EQ(parseCharacterSeparatedStrings(L" a,,", L',', false, false), (Pieces{L" a", L"", L""}));
    // Both kinds of slash separate, and the last one in the path decides.
    EXPECT_EQ(getPathFromFileName(L"C:\\art/logo.png"), L"C:\\art");
    EXPECT_EQ(getFileNameFromFullPath(L"/art\\logo.png"), L"logo.png");
}
