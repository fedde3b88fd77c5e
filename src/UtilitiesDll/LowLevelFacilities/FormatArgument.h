// One argument of a format, with its kind. It borrows a text, and so lives no longer than the formatting call.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "com/Bstr.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace InternalNoravCP
{

struct FormatArgument
{
    enum class Kind : BYTE
    {
        NarrowText,
        WideText,
        WideCString,
        NullText,
        Integer,
        Enumeration,
        Real,
    };

    FormatArgument(std::string_view text) noexcept : kind(Kind::NarrowText), narrow(text) {}
    FormatArgument(std::wstring_view text) noexcept : kind(Kind::WideText), wide(text) {}
    FormatArgument(const std::string& text) noexcept : FormatArgument(std::string_view(text)) {}
    FormatArgument(const std::wstring& text) noexcept : FormatArgument(std::wstring_view(text)) {}
    FormatArgument(const char* text) noexcept : kind(text ? Kind::NarrowText : Kind::NullText), narrow(text ? text : "")
    {}
    FormatArgument(const wchar_t* text) noexcept
        : kind(text ? Kind::WideCString : Kind::NullText), wide(text ? text : L"")
    {}

    // CXString, CPString and CComBSTR.
    template <typename Text, typename = decltype(std::declval<const Text&>().View())>
    FormatArgument(const Text& text) noexcept : FormatArgument(text.View())
    {}

    template <typename Value, std::enable_if_t<std::is_integral_v<Value> || std::is_enum_v<Value>, int> = 0>
    FormatArgument(Value value) noexcept
        : kind(std::is_enum_v<Value> ? Kind::Enumeration : Kind::Integer), isUnsigned(std::is_unsigned_v<Value>),
          is64Bit(sizeof value > sizeof(INT32)), integer(static_cast<LONGLONG>(value))
    {}

    FormatArgument(double value) noexcept : kind(Kind::Real), real(value) {}

    Kind kind;
    bool isUnsigned = false;
    bool is64Bit = false;
    union
    {
        std::string_view narrow;
        std::wstring_view wide;
        LONGLONG integer;
        double real;
    };
};

// The arguments of one call.
class FormatArguments : public std::span<const FormatArgument>
{
public:
    FormatArguments() = default;
    explicit FormatArguments(std::span<const FormatArgument> list) noexcept : span(list) {}
};

} // namespace InternalNoravCP
