// A length with its unit.
#pragma once

#include "Numbers/Number.h"

class NV_UTILITIES_API Dimension
{
public:
    // Stored settings carry these codes.
    enum Unit : int
    {
        Inch = 0,
        DecimalInch = 3,
        Millimetre = 5,
        TenthMillimetre = 6,
        HundredthMillimetre = 7,
        Micrometre = 8,
        Point = 9,
        TenthPoint = 10,
        XpsUnit = 12, // 1/96 inch
    };

    static bool IsUnit(int code) noexcept;

    Dimension() = default;
    // A code that is no unit throws CPExceptionInvalidArgument, here and below.
    Dimension(Number value, Unit unit) { SetValue(value, unit); }

    void SetValue(Number value, Unit unit);
    Number GetValue(Unit unit) const;
    int GetRoundedValue(Unit unit) const { return GetValue(unit).GetIntValue(); }
    Unit GetUnit() const noexcept { return m_unit; }

    // The value in that unit, rounded with the bias at its last decimal.
    CXString GetStringValue(Unit unit, int decimals, double bias, bool withUnitName, bool dropTrailingZeros) const;

    // The same value in the same unit.
    friend bool operator==(const Dimension&, const Dimension&) = default;

private:
    double m_value = 0;
    Unit m_unit = Inch;
};
