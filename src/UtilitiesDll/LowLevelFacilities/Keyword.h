// Constant tables between keywords and values, and their two look-ups. The first matching row wins.
//
//     constexpr Keyword<Side> kSides[] = {{L"front", Side::Front}, {L"back", Side::Back}};
//     const Side side = FindValue(kSides, text.View()).value_or(Side::Front);
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

template <typename Value>
struct Keyword
{
    const wchar_t* keyword;
    Value value;
};

template <typename Value, size_t Size>
constexpr std::optional<Value> FindValue(const Keyword<Value> (&table)[Size], std::wstring_view keyword)
{
    for (const Keyword<Value>& row : table)
    {
        if (keyword == row.keyword)
        {
            return row.value;
        }
    }
    return std::nullopt;
}

template <typename Value, size_t Size>
constexpr const wchar_t* FindKeyword(const Keyword<Value> (&table)[Size], std::type_identity_t<Value> value,
                                     const wchar_t* otherwise = nullptr)
{
    for (const Keyword<Value>& row : table)
    {
        if (row.value == value)
        {
            return row.keyword;
        }
    }
    return otherwise;
}
