// An optional value whose emptiness is a std::runtime_error that names the type.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

template <typename T>
class XOptional
{
public:
    XOptional() = default;
    explicit XOptional(T held) : m_value(std::move(held)) {}

    bool isPresent() const noexcept { return m_value.has_value(); }

    T& value()
    {
        if (!m_value)
        {
            throw std::runtime_error(std::string("Value is not present for this ") + typeid(*this).name());
        }
        return *m_value;
    }

    void swap(XOptional& other) noexcept { m_value.swap(other.m_value); }

private:
    std::optional<T> m_value;
};
