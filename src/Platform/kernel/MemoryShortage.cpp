#include "kernel/MemoryShortage.h"

#include "host/MemoryWatch.h"

#include <new>

using namespace Platform;

namespace
{

thread_local std::size_t t_shortages = 0;

void OnFailedNew();

// Answers the handler that was there before.
std::new_handler InstallNewHandlerOnce()
{
    static const std::new_handler earlier = std::set_new_handler(OnFailedNew);
    return earlier;
}

// A handler that returns has found memory, and the allocation is tried again.
void OnFailedNew()
try
{
    const std::new_handler earlier = InstallNewHandlerOnce();
    return earlier ? earlier() : throw std::bad_alloc();
}
catch (const std::bad_alloc&)
{
    NoteMemoryShortage();
    throw;
}

} // namespace

void Platform::NoteMemoryShortage() noexcept
{
    ++t_shortages;
}

std::size_t Platform::CountMemoryShortages() noexcept
{
    return t_shortages;
}

PlatformHost::MemoryWatch::MemoryWatch() : m_earlierShortages(t_shortages)
{
    InstallNewHandlerOnce();
}

bool PlatformHost::MemoryWatch::HasRunOut() const
{
    return t_shortages != m_earlierShortages;
}
