// Writing and reading binary formats whose integers are little-endian.
#pragma once

#include "kernel/Types.h"

#include <concepts>
#include <span>
#include <utility>
#include <vector>

namespace Platform
{

class LittleEndianWriter
{
public:
    template <std::unsigned_integral Integer>
    void Write(Integer value)
    {
        for (size_t index = 0; index < sizeof(Integer); ++index)
        {
            m_bytes.push_back(static_cast<BYTE>(value >> (8 * index)));
        }
    }

    void WriteBytes(std::span<const BYTE> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

    std::vector<BYTE> Take() { return std::move(m_bytes); }

private:
    std::vector<BYTE> m_bytes;
};

// Never reads beyond its bytes, which must outlive it: what is not there reads as 0 or empty, and Overran tells.
class LittleEndianReader
{
public:
    explicit LittleEndianReader(std::span<const BYTE> bytes) : m_rest(bytes) {}

    template <std::unsigned_integral Integer>
    Integer Read()
    {
        Integer value = 0;
        const std::span<const BYTE> bytes = ReadBytes(sizeof(Integer));
        for (size_t index = 0; index < bytes.size(); ++index)
        {
            value |= static_cast<Integer>(static_cast<Integer>(bytes[index]) << (8 * index));
        }
        return value;
    }

    std::span<const BYTE> ReadBytes(size_t count)
    {
        if (count > m_rest.size())
        {
            m_overran = true;
            m_rest = {};
            return {};
        }
        return std::exchange(m_rest, m_rest.subspan(count)).first(count);
    }

    bool AtEnd() const { return m_rest.empty(); }
    bool Overran() const { return m_overran; }

private:
    std::span<const BYTE> m_rest;
    bool m_overran = false;
};

} // namespace Platform
