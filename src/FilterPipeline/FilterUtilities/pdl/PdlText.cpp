#include "pdl/PdlText.h"

#include <string_view>

namespace Pdl
{
namespace
{

bool IsControl(wchar_t character)
{
    constexpr wchar_t kDelete = 0x7F;
    return character < L' ' || character == kDelete;
}

} // namespace

CXString ConfineToField(const CXString& text, bool isQuoted)
{
    CXString confined;
    for (const wchar_t character : text.View())
    {
        if (IsControl(character))
        {
            confined += L' ';
        }
        else
        {
            confined += isQuoted && character == L'"' ? L'\'' : character;
        }
    }
    return confined;
}

CXString PostScriptString(const CXString& text)
{
    constexpr std::wstring_view kSpecials = L"\\()\n\r\t\b\f";
    constexpr std::wstring_view kEscapeLetters = L"\\()nrtbf";

    CXString string = L"(";
    for (const wchar_t character : text.View())
    {
        if (const size_t special = kSpecials.find(character); special != kSpecials.npos)
        {
            string += L'\\';
            string += kEscapeLetters[special];
        }
        else if (IsControl(character))
        {
            string += formatToCXString("\\%03o", static_cast<unsigned int>(static_cast<unsigned char>(character)));
        }
        else
        {
            string += character;
        }
    }
    return string + L")";
}

CXString GeneratePDLSnippet(const CXString& feature, const CXString& option, const CXString& code)
{
    return formatToCXString("\nfeaturebegin{\n%%%%BeginFeature: *%s %s\n\t%s\n%%%%EndFeature\n}featurecleanup\n",
                            feature, option, code);
}

} // namespace Pdl
