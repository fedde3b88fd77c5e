// A number read from text or computed, and its rounding to an integer.
#pragma once

#include "Strings/CXString.h"

class NV_UTILITIES_API Number
{
public:
    // Rounds to the nearest integer, and a half towards zero.
    static constexpr double kRoundingBias = 0.499999;

    Number(double value = 0) noexcept : m_value(value) {}
    // The leading decimal number; 0 without one. Localised text may have a comma for its point.
    Number(const CXString& text, bool localised);

    double GetDoubleValue() const noexcept { return m_value; }
    // Adds the bias away from zero and drops the fraction. A number out of range saturates.
    int GetIntValue(double bias = kRoundingBias) const noexcept;

private:
    double m_value = 0;
};
