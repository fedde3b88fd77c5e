/*
 * Checks a reversible scrambling of text into the letters A to P: one known result, round trips
 * and the refusal of other text. Scramble and Unscramble pass the same second argument and read
 * the result as UTF-8.
 */
#include "Strings/DataEncrypter.h"

#include <gtest/gtest.h>

namespace
{

CXString Scramble(const CXString& text)
{
    return DataEncrypter::EncryptStringWithNoravSimple1(text, 0).getAsCXStringFromUtf8Buffer();
}

CXString Unscramble(const CXString& text)
{
    return DataEncrypter::DecryptStringWithNoravSimple1(text, 0).getAsCXStringFromUtf8Buffer();
}

TEST(DataEncrypter, FollowsTheDocumentedScheme)
{
    // Each byte becomes two letters, so four digits give eight.
    EXPECT_EQ(Scramble(L"1234"), L"IKBNLJFO");
    EXPECT_EQ(Scramble(L""), L"");
}

TEST(DataEncrypter, AnyTextComesBackFromCapitalLetters)
{
    for (const CXString& text :
         {CXString(L"\"\r\n\x1B"), CXString(L"pä€\U0001F511"), CXString(std::wstring(300, L'0'))})
    {
        const CXString scrambled = Scramble(text);
        EXPECT_EQ(scrambled.View().find_first_not_of(L"ABCDEFGHIJKLMNOP"), std::wstring_view::npos);
        EXPECT_EQ(Unscramble(scrambled), text);
    }
}

TEST(DataEncrypter, TextThatWasNotScrambledGivesNothing)
{
    // In turn: an odd number of letters, a letter beyond P, lower case, and digits.
    for (const wchar_t* text : {L"IKB", L"IKBQ", L"ik", L"1234"})
    {
        EXPECT_TRUE(DataEncrypter::DecryptStringWithNoravSimple1(text).empty()) << CXString(text);
    }
}

} // namespace
