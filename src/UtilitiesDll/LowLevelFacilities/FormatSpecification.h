// One printf conversion, such as "%-08.3lx", taken from a format string.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "kernel/Types.h"

#include <string>

namespace InternalNoravCP
{

class NV_UTILITIES_API FormatSpecification
{
public:
    // The length modifiers that widen ("l", "ll", "I64", "z") are dropped: the argument's own width decides.
    // At the end of the format string the conversion character is 0.
    static FormatSpecification parseAfterFirstPercentCharacter(const char* position);

    const char* getFormatSpecificationString() const noexcept { return m_text.c_str(); }
    UINT32 getFormatSpecificationLength() const noexcept { return UINT32(m_text.size()); }
    char getConversionCharacter() const noexcept { return m_text.back(); }
    const char* getPositionAfterSpecification() const noexcept { return m_end; }

    void convertWideCharFormatSpecifierCharacterToMultibyteSpecifier();
    void widenTo64Bits();

private:
    std::string m_text;
    const char* m_end = nullptr;
};

} // namespace InternalNoravCP
