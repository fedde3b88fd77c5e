#include "Numbers/Number.h"

#include "Strings/WhiteSpace.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

Number::Number(const CXString& text, bool localised)
{
    std::string digits = Platform::ToUtf8(TrimWhiteSpace(text.View()));
    if (localised)
    {
        std::replace(digits.begin(), digits.end(), ',', '.');
    }
    std::from_chars(digits.data() + digits.starts_with('+'), digits.data() + digits.size(), m_value);
    if (!std::isfinite(m_value))
    {
        m_value = 0;
    }
}

int Number::GetIntValue(double bias) const noexcept
{
    return std::isnan(m_value) ? 0 : int(std::clamp<double>(m_value + std::copysign(bias, m_value), INT_MIN, INT_MAX));
}
