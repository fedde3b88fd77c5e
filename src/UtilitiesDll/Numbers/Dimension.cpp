#include "Numbers/Dimension.h"

#include "LowLevelFacilities/FindRow.h"
#include "LowLevelFacilities/Throw.h"

#include <cmath>

namespace
{

constexpr struct UnitRow
{
    Dimension::Unit value;
    double perInch;
    const char* name;
} kUnits[] = {
    {Dimension::Inch, 1, "in"},
    {Dimension::DecimalInch, 1, "in"},
    {Dimension::Millimetre, 25.4, "mm"},
    {Dimension::TenthMillimetre, 254, "mm/10"},
    {Dimension::HundredthMillimetre, 2540, "mm/100"},
    {Dimension::Micrometre, 25400, "um"},
    {Dimension::Point, 72, "pt"},
    {Dimension::TenthPoint, 720, "pt/10"},
    {Dimension::XpsUnit, 96, "in/96"},
};

const UnitRow& RowOf(Dimension::Unit unit)
{
    const UnitRow* row = FindRow(kUnits, unit);
    if (!row)
    {
        THROW_CP(CPExceptionInvalidArgument, "%d is not a unit of length.", unit);
    }
    return *row;
}

} // namespace

bool Dimension::IsUnit(int code) noexcept
{
    return FindRow(kUnits, Unit(code)) != nullptr;
}

void Dimension::SetValue(Number value, Unit unit)
{
    m_unit = RowOf(unit).value;
    m_value = value.GetDoubleValue();
}

Number Dimension::GetValue(Unit unit) const
{
    return unit == m_unit ? m_value : m_value * RowOf(unit).perInch / RowOf(m_unit).perInch;
}

CXString Dimension::GetStringValue(Unit unit, int decimals, double bias, bool withUnitName,
                                   bool dropTrailingZeros) const
{
    using InternalNoravCP::formatToStdString;

    const double scale = std::pow(10, decimals);
    const double scaled = GetValue(unit).GetDoubleValue() * scale;
    // Adding zero turns a negative zero into a plain one.
    const double rounded = std::trunc(scaled + std::copysign(bias, scaled)) / scale + 0.0;

    std::string text = formatToStdString(formatToStdString("%%.%df", decimals).c_str(), rounded);
    if (dropTrailingZeros && decimals > 0)
    {
        text.erase(text.find_last_not_of('0') + 1);
        text.erase(text.find_last_not_of('.') + 1);
    }
    return CXString(withUnitName ? text + ' ' + RowOf(unit).name : text);
}
