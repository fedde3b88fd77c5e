#include "LowLevelFacilities/FormatSpecification.h"

#include <cstring>

namespace InternalNoravCP
{
namespace
{

bool IsFlagWidthOrPrecision(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ' || c == '#' || c == '*';
}

} // namespace

FormatSpecification FormatSpecification::parseAfterFirstPercentCharacter(const char* position)
{
    FormatSpecification specification;
    specification.m_text += '%';
    while (IsFlagWidthOrPrecision(*position))
    {
        specification.m_text += *position++;
    }

    const bool narrows = *position == 'h' && position[1] != 's' && position[1] != 'S';
    if (narrows)
    {
        specification.m_text += position[1] == 'h' ? "hh" : "h";
    }
    if (std::strncmp(position, "I64", 3) == 0)
    {
        position += 3;
    }
    while (*position == 'h' || *position == 'l' || *position == 'w' || *position == 'z')
    {
        ++position;
    }

    specification.m_text += *position;
    specification.m_end = *position ? position + 1 : position;
    return specification;
}

void FormatSpecification::convertWideCharFormatSpecifierCharacterToMultibyteSpecifier()
{
    if (m_text.back() == 'S')
    {
        m_text.back() = 's';
    }
}

void FormatSpecification::widenTo64Bits()
{
    std::erase(m_text, 'h');
    m_text.insert(m_text.size() - 1, "ll");
}

} // namespace InternalNoravCP
