// Counts the calling thread's allocations, and can make one of them fail.
// A program that uses it gets the operator new of Allocations.cpp, for the libraries as well.
#pragma once

#include <cstddef>
#include <cstdint>

class AllocationWatch
{
public:
    // `failing` counts from 0.
    explicit AllocationWatch(size_t failing = SIZE_MAX);
    AllocationWatch(const AllocationWatch&) = delete;
    ~AllocationWatch();

    size_t Count() const { return m_count; }
    bool HasFailed() const { return m_count > m_failing; }

    // For operator new: whether this allocation is to succeed.
    static bool Admit();

private:
    size_t m_failing;
    size_t m_count = 0;
};
