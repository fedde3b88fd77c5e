/*
 * Replaces the global operators new and delete with ones over malloc and free that ask the calling
 * thread's AllocationWatch first. The other forms of new end in the plain one, so a request is
 * counted once whichever form it came by. A thread without a watch is neither counted nor refused.
 */
#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace
{

thread_local AllocationWatch* t_watch = nullptr;

} // namespace

AllocationWatch::AllocationWatch(size_t failing) : m_failing(failing)
{
    // The slot holds one watch for each thread, and the destructor empties it on the thread where
    // it runs, so watches must not be nested.
    t_watch = this;
}

AllocationWatch::~AllocationWatch()
{
    t_watch = nullptr;
}

bool AllocationWatch::Admit()
{
    // With m_failing 2, requests 0 and 1 pass, request 2 is refused and later ones pass again.
    return !t_watch || t_watch->m_count++ != t_watch->m_failing;
}

// Every plain form is replaced, since a sanitizer brings its own of each.
#pragma GCC visibility push(default)

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return operator new(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}

void* operator new(size_t size)
{
    for (;;)
    {
        // malloc(0) may answer null, which would look like a failure, so one byte is asked for.
        if (void* memory = AllocationWatch::Admit() ? std::malloc(size == 0 ? 1 : size) : nullptr)
        {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        handler ? handler() : throw std::bad_alloc();
    }
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

#pragma GCC visibility pop
