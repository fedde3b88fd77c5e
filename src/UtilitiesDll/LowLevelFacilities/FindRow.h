// The look-up for a table whose rows have a `value` member and more beside it than one keyword.
#pragma once

#include <cstddef>

// The first row with that value, or null.
template <typename Row, std::size_t Count>
constexpr const Row* FindRow(const Row (&rows)[Count], decltype(Row::value) value)
{
    for (const Row& row : rows)
    {
        if (row.value == value)
        {
            return &row;
        }
    }
    return nullptr;
}
