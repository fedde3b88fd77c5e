// The platform's side of host/MemoryWatch.h: a count, for each thread, of the times that memory has run out.
#pragma once

#include <cstddef>

namespace Platform
{

void NoteMemoryShortage() noexcept;
std::size_t CountMemoryShortages() noexcept;

} // namespace Platform
