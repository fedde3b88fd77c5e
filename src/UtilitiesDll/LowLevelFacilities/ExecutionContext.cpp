#include "LowLevelFacilities/ExecutionContext.h"

#include "LowLevelFacilities/InternalNoravCP.h"

#include <utility>

namespace
{

thread_local const ExecutionContextLifetime* t_innermost = nullptr;

} // namespace

ExecutionContextLifetime::ExecutionContextLifetime(ExecutionContextEntry entry) noexcept
    : m_entry(std::move(entry)), m_outer(std::exchange(t_innermost, this))
{}

ExecutionContextLifetime::~ExecutionContextLifetime()
{
    t_innermost = m_outer;
}

std::string ExecutionContextLifetime::DescribeOpenRecords()
{
    std::string description;
    for (const ExecutionContextLifetime* record = t_innermost; record; record = record->m_outer)
    {
        const auto& [id, context, text] = record->m_entry;
        description += InternalNoravCP::formatToStdString(" within %s (%s, context %u)", context.function, text, id);
    }
    return description;
}
